#include "extension/rfb/InputQueue.h"

#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <chrono>

namespace Quillmark::RFB {

namespace {

bool mergesInto(const InputQueue::Event& newest, const InputQueue::Event& event)
{
    return newest.kind == InputQueue::Event::kPointer && event.kind == InputQueue::Event::kPointer
        && newest.type == UWindow::kMouseMoved && event.type == UWindow::kMouseMoved
        && newest.buttonMask == event.buttonMask;
}

} // namespace

bool InputQueue::push(const Event& event)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_events.empty() && mergesInto(m_events.back(), event)) {
        m_events.back().point = event.point;
        return true;
    }
    const bool room = m_taken.wait_for(
        lock, std::chrono::milliseconds(kStallMs), [this] { return m_events.size() < kCapacity; });
    if (!room)
        return false;
    m_events.push_back(event);
    return true;
}

bool InputQueue::pop(Event& event, bool& more)
{
    std::lock_guard<std::mutex> lock(m_lock);
    more = false;
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    more = !m_events.empty();
    m_taken.notify_all();
    return true;
}

bool InputQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const bool released = std::any_of(m_events.begin(), m_events.end(), [](const Event& event) {
        return event.kind == Event::kPointer && event.type == UWindow::kMouseReleased;
    });
    m_events.clear();
    m_taken.notify_all();
    return released;
}

size_t InputQueue::count()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events.size();
}

} // namespace Quillmark::RFB
