#include "ui/application/controller/PlatformInputQueue.h"

#include "ui/application/controller/UFrameWindow.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

constexpr uint16 kLeft = 0x1;
constexpr uint16 kRight = 0x4;

bool isMouse(PlatformInputQueue::Kind kind)
{
    using Kind = PlatformInputQueue::Kind;
    return kind == Kind::kMouseMove || kind == Kind::kMouseLeave || kind == Kind::kButtonDown
        || kind == Kind::kButtonUp;
}

UWindow* windowOf(const PlatformInputQueue::Event& event)
{
    return static_cast<UWindow*>(event.window.get());
}

} // namespace

PlatformInputQueue::PlatformInputQueue(KeyHandler keys, Clock clock)
    : m_keys(std::move(keys))
    , m_clock(std::move(clock))
{
    if (m_wakeup.descriptor() < 0)
        return;
    m_source = platform::EventLoop::current().addReader(m_wakeup.descriptor(), [this] {
        m_wakeup.clear();
        if (m_held)
            return;
        dispatchNext();
        wakeLoop();
    });
}

PlatformInputQueue::~PlatformInputQueue()
{
    if (m_source)
        platform::EventLoop::current().remove(m_source);
}

void PlatformInputQueue::post(Event event)
{
    event.time = m_clock ? m_clock() : 0;
    m_modifiers = event.kind == Kind::kKeyDown || event.kind == Kind::kKeyUp ? event.key.modifiers : event.modifiers;
    if ((event.kind == Kind::kKeyDown || event.kind == Kind::kKeyUp) && event.key.virtualKey == UKeyCode::kEscapeKey)
        m_escapeHeld = event.kind == Kind::kKeyDown;
    if (event.kind == Kind::kButtonDown)
        m_physicalButtons |= event.button;
    else if (event.kind == Kind::kButtonUp)
        m_physicalButtons &= static_cast<uint16>(~event.button);
    if (isMouse(event.kind) && event.window) {
        UPoint screen = event.point;
        event.window->clientToScreen(screen);
        m_cursor = screen;
    }
    m_queue.push_back(std::move(event));
    wakeLoop();
}

bool PlatformInputQueue::isMouseEventWaiting() const
{
    return std::any_of(m_queue.begin(), m_queue.end(), [](const Event& event) { return isMouse(event.kind); });
}

bool PlatformInputQueue::dispatchNext()
{
    std::deque<Event>& source = m_deferred.empty() ? m_queue : m_deferred;
    if (source.empty())
        return false;
    Event event = std::move(source.front());
    source.pop_front();
    dispatch(event);
    return true;
}

bool PlatformInputQueue::flush()
{
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->kind != Kind::kMouseMove) {
            ++it;
            continue;
        }
        Event event = std::move(*it);
        it = m_queue.erase(it);
        dispatch(event);
        // A move may have queued or taken events: look again from the front.
        it = m_queue.begin();
    }
    if (m_queue.empty())
        return false;
    Event event = std::move(m_queue.front());
    m_queue.pop_front();
    if (isKeptBack(event))
        m_deferred.push_back(std::move(event));
    else
        dispatch(event);
    return true;
}

bool PlatformInputQueue::takeLeftPress()
{
    auto found = std::find_if(m_queue.begin(), m_queue.end(), [this](const Event& event) {
        return event.kind == Kind::kButtonDown && logicalButton(event.button) == kLeft;
    });
    if (found == m_queue.end())
        return false;
    m_queue.erase(found);
    return true;
}

bool PlatformInputQueue::setHeld(bool held)
{
    bool previous = std::exchange(m_held, held);
    if (!held)
        wakeLoop();
    return previous;
}

int32 PlatformInputQueue::buttonsHeld() const
{
    int32 held = 0;
    for (uint16 physical : { uint16(0x1), uint16(0x2), uint16(0x4) }) {
        if (m_physicalButtons & physical)
            held |= logicalButton(physical);
    }
    return held;
}

uint16 PlatformInputQueue::logicalButton(uint16 physical) const
{
    if (!m_swapped)
        return physical;
    if (physical == kLeft)
        return kRight;
    return physical == kRight ? kLeft : physical;
}

bool PlatformInputQueue::isKeptBack(const Event& event) const
{
    return event.kind == Kind::kKeyDown || event.kind == Kind::kKeyUp || event.kind == Kind::kButtonUp;
}

void PlatformInputQueue::dispatch(Event& event)
{
    UWindow* window = windowOf(event);
    uint16 button = logicalButton(event.button);
    switch (event.kind) {
    case Kind::kMouseMove:
        if (!window) {
            UFrameWindow::followMouseMove(event.nativeWindow, event.point, static_cast<uint16>(buttonsHeld()), event.modifiers);
            break;
        }
        WindowMessageProcedure::mouseMoved(window, event.point, static_cast<uint16>(buttonsHeld()), event.modifiers);
        break;
    case Kind::kMouseLeave: WindowMessageProcedure::mouseLeft(window); break;
    case Kind::kButtonDown:
        m_lastPressTime = event.time;
        WindowMessageProcedure::buttonPressed(window, event.point, button, event.modifiers);
        break;
    case Kind::kButtonUp: WindowMessageProcedure::buttonReleased(window, event.point, button, event.modifiers); break;
    case Kind::kKeyDown:
    case Kind::kKeyUp:
        if (m_keys)
            m_keys(event.key, event.kind == Kind::kKeyDown);
        break;
    }
}

// One event per pass: the loop is woken again while events wait.
void PlatformInputQueue::wakeLoop()
{
    if (hasPending())
        m_wakeup.signal();
}

} // namespace Quillmark
