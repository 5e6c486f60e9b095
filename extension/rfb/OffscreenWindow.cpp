#include "extension/rfb/OffscreenWindow.h"

#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/ISourceViewHandler.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"

#include <bit>
#include <cstring>

namespace Quillmark::RFB {

namespace {

constexpr int32 kMouseMove = UWindow::kMouseMoved;
constexpr int32 kMousePress = UWindow::kMousePressed;
constexpr int32 kMouseRelease = UWindow::kMouseReleased;
// Where a release that ends a press of a client that is gone lands: inside no view.
constexpr Point kNowhere { -1, -1 };
// Key symbols from this one on are named keys; below it the symbol is a character.
constexpr uint32 kFirstNamedSymbol = 0x100;
constexpr char16 kSpace = u' ';
constexpr uint8 kSpaceVirtualKey = UKeyCode::kSpaceKey;

struct SymbolKey {
    uint32 symbol;
    uint8 key;
};
// Named keys, the first matching row wins.
constexpr SymbolKey kNamedKeys[] = {
    { 0xFF08, 1 },
    { 0xFF09, 2 },
    { 0xFF0B, 3 },
    { 0xFF0D, 4 },
    { 0xFF13, 5 },
    { 0xFF1B, 6 },
    { 0xFF56, 8 },
    { 0xFF57, 9 },
    { 0xFF50, 10 },
    { 0xFF51, 11 },
    { 0xFF52, 12 },
    { 0xFF53, 13 },
    { 0xFF54, 14 },
    { 0xFF55, 15 },
    { 0xFF60, 17 },
    { 0xFF61, 18 },
    { 0xFF63, 21 },
    { 0xFFFF, 22 },
    { 0xFF6A, 23 },
    { 0xFF7F, 52 },
    { 0xFF14, 53 },
    { 0xFFE1, 54 },
    { 0xFFE2, 54 },
    { 0xFFE3, 55 },
    { 0xFFE4, 55 },
    { 0xFFE9, 56 },
    { 0xFFEA, 56 },
    { 0xFFBD, 57 },
    { 0xFF67, 58 },
};
struct SymbolRange {
    uint32 first;
    uint32 last;
    uint8 firstKey;
};
// Keypad digits, keypad operators, F1 to F12 and F13 to F19.
constexpr SymbolRange kKeyRanges[] = { { 0xFFB0, 0xFFB9, 24 }, { 0xFFAA, 0xFFAF, 34 }, { 0xFFBE, 0xFFC9, 40 },
    { 0xFFCA, 0xFFD0, 65 } };

bool isDigitOrCapital(char16 c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

} // namespace

OffscreenWindow::OffscreenWindow(IController* controller, const char8* templateName, IOwner* owner)
    : UWindow(nullptr, 0, nullptr)
    , m_templateName(templateName ? templateName : "")
    , m_owner(owner)
{
    setWindowController(controller);
    UIWizard* wizard = UIWizard::current();
    if (!wizard || m_templateName.isEmpty())
        return;
    OPtr<UView> content = wizard->createView(m_templateName.narrowText(), controller);
    if (!content)
        return;
    // A content view with a background of its own lends it to the window, which fills what
    // it redraws with it before the views draw.
    if (content->isTypeOf("UBaseView", true)) {
        if (const UBrush* background = static_cast<UBaseView*>(content.get())->getBackground())
            setBackground(*background);
    }
    URect size;
    content->getClientSize(size);
    UWindow::setSize(size, false);
    // The window takes over the view's one reference.
    addSubview(content.take());
}

bool OffscreenWindow::addSubview(UView* view)
{
    if (!UWindow::addSubview(view))
        return false;
    if (getFirstSubview() == view) {
        m_panelWidth.store(view->getWidth());
        m_panelHeight.store(view->getHeight());
    }
    return true;
}

OffscreenWindow::~OffscreenWindow()
{
    linkIdlePass(false);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    FLockGuard guard(&m_framebufferLock);
    m_framebuffer.reset();
}

UKeyCode OffscreenWindow::keyCodeOfSymbol(uint32 keySymbol)
{
    if (keySymbol >= kFirstNamedSymbol) {
        for (const SymbolKey& row : kNamedKeys) {
            if (row.symbol == keySymbol)
                return UKeyCode(0, row.key, 0);
        }
        for (const SymbolRange& range : kKeyRanges) {
            if (keySymbol >= range.first && keySymbol <= range.last)
                return UKeyCode(0, uint8(range.firstKey + (keySymbol - range.first)), 0);
        }
        return UKeyCode();
    }
    const auto character = char16(keySymbol);
    if (isDigitOrCapital(character))
        return UKeyCode(character, uint8(character + UKeyCode::kCharacterKeyOffset), 0);
    return UKeyCode(character, character == kSpace ? kSpaceVirtualKey : UKeyCode::kNoKey, 0);
}

int32 OffscreenWindow::pointerEventType(uint8 oldButtons, uint8 newButtons)
{
    if (oldButtons == newButtons)
        return kMouseMove;
    return std::popcount(newButtons) > std::popcount(oldButtons) ? kMousePress : kMouseRelease;
}

void OffscreenWindow::getSize(int32& width, int32& height)
{
    FLockGuard guard(&m_framebufferLock);
    width = m_framebuffer ? m_width : 0;
    height = m_framebuffer ? m_height : 0;
}

void OffscreenWindow::setActive(bool active)
{
    bool wasHeld = false;
    {
        FLockGuard guard(&m_framebufferLock);
        if (active == (m_framebuffer != nullptr))
            return;
        m_drawn = false;
        m_wholePanelPending = false;
        if (active) {
            // The panel's size as it came: the server thread reads no view.
            m_width = m_panelWidth.load();
            m_height = m_panelHeight.load();
            if (m_width <= 0 || m_height <= 0)
                return;
            OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(m_width, m_height), 0));
            m_framebuffer = std::make_unique<FramebufferBitmap>(bitmap.get());
            m_serving = true;
        } else {
            m_framebuffer.reset();
            m_serving = false;
            // No page waits for the release of a button that nobody holds any more.
            wasHeld = m_buttons.exchange(0) != 0;
        }
    }
    // The input of the clients that are gone is dropped; a press being tracked on the main
    // thread ends with this release, outside every view, also where the release dropped was
    // that of a client that left just before the last one. No posted message is cancelled:
    // the cancel would wait for the main thread's dispatch, which a tracked press holds.
    const bool releaseDropped = !active && m_input.clear();
    if (wasHeld || releaseDropped)
        queuePointer(kNowhere, 0, kMouseRelease);
    // The views change on the main thread.
    if (FMessenger* messenger = FMessenger::instance()) {
        auto* message = new FMessage(kActivationMessage);
        message->setInt("active", active ? 1 : 0);
        messenger->postMessage(static_cast<UView*>(this), message);
    }
    if (m_owner)
        m_owner->sourceActivated(active);
}

void OffscreenWindow::activateViews(bool active)
{
    {
        FLockGuard guard(&m_framebufferLock);
        if (active != (m_framebuffer != nullptr))
            return;
        if (active) {
            m_dirty = URect(0, 0, m_width, m_height);
            m_wholePanelPending = true;
            show();
        } else {
            hide();
        }
        setIdleEnabled(active);
    }
    // The idle pass's lock is taken outside the framebuffer's, as the pass calls in.
    linkIdlePass(active);
}

void OffscreenWindow::linkIdlePass(bool link)
{
    if (link == (m_idleLink != nullptr))
        return;
    IdlePass* pass = IdlePass::instance();
    if (link) {
        m_idleLink = adoptRef(new IdleLink<OffscreenWindow>(this));
        if (pass)
            pass->registerIdleHandler(m_idleLink.get());
        return;
    }
    if (pass)
        pass->unregisterIdleHandler(m_idleLink.get());
    m_idleLink->forget();
    m_idleLink = nullptr;
}

void OffscreenWindow::lockBitmap(bool lock)
{
    if (lock)
        m_framebufferLock.lock();
    else
        m_framebufferLock.unlock();
}

bool OffscreenWindow::keyEvent(uint32 keySymbol, bool down)
{
    InputQueue::Event event;
    event.kind = InputQueue::Event::kKey;
    event.keySymbol = keySymbol;
    event.down = down;
    return queueInput(event);
}

bool OffscreenWindow::pointerEvent(const Point& point, uint8 buttonMask)
{
    const auto buttons = uint8(buttonMask & kButtonBits);
    const auto old = uint8(m_buttons.exchange(buttons));
    return queuePointer(point, buttonMask, pointerEventType(old, buttons));
}

bool OffscreenWindow::queuePointer(const Point& point, uint8 buttonMask, int32 type)
{
    InputQueue::Event event;
    event.point = point;
    event.buttonMask = buttonMask;
    event.type = type;
    return queueInput(event);
}

bool OffscreenWindow::queueInput(const InputQueue::Event& event)
{
    if (!m_input.push(event))
        return false;
    requestDrain();
    return true;
}

void OffscreenWindow::requestDrain()
{
    // Read first: a flood of input finds its drain posted, and a plain load costs less.
    if (m_drainPosted.load() || m_drainPosted.exchange(true))
        return;
    FMessenger* messenger = FMessenger::instance();
    if (!messenger) {
        m_drainPosted = false;
        return;
    }
    messenger->postMessage(static_cast<UView*>(this), new FMessage(kInputMessage));
}

void OffscreenWindow::drainInput()
{
    m_drainPosted = false;
    InputQueue::Event event;
    bool more = false;
    while (m_input.pop(event, more)) {
        // A loop that an event starts (a press followed) takes the rest in its own cycle.
        if (more)
            requestDrain();
        handleInput(event);
    }
}

void OffscreenWindow::handleInput(const InputQueue::Event& event)
{
    // While no client is served, only what lets go of a press reaches the views.
    const bool served = m_serving.load();
    if (event.kind == InputQueue::Event::kKey) {
        if (served)
            handleKey(event.keySymbol, event.down);
        return;
    }
    if (served || event.buttonMask == 0)
        handleMouse(UPoint(event.point.x, event.point.y), event.buttonMask, event.type);
}

void OffscreenWindow::releasePointer(const Point& point)
{
    const auto old = uint8(m_buttons.exchange(0));
    FMessage message(kMouseEventMessage);
    message.setInt("x", point.x);
    message.setInt("y", point.y);
    message.setInt("buttons", 0);
    message.setInt("eventType", pointerEventType(old, 0));
    handleMessage(message);
}

bool OffscreenWindow::invalidate(const URect& r)
{
    FLockGuard guard(&m_framebufferLock);
    if (r.isEmpty())
        return true;
    if (m_dirty.isEmpty())
        m_dirty = r;
    else
        m_dirty.join(r);
    return true;
}

bool OffscreenWindow::show()
{
    setWindowFlags(kWindowShownOnce, true);
    return UView::show();
}

bool OffscreenWindow::hide()
{
    return UView::hide();
}

void OffscreenWindow::onIdle(const uint32*)
{
    redrawNow();
    if (ISourceViewHandler* handler = m_handler.load())
        handler->update();
}

void OffscreenWindow::onIdle()
{
    if (getPointerButtons() != 0)
        onIdle(nullptr);
}

void OffscreenWindow::redrawNow()
{
    if (m_port)
        return;
    FLockGuard guard(&m_framebufferLock);
    if (!m_dirty.isEmpty() && m_framebuffer) {
        OPtr<UOffscreen> port = adoptRef(new UOffscreen(m_framebuffer->getBitmap(), this));
        port->setClipRect(m_dirty);
        port->setBrush(getBackgroundBrush());
        port->fillRect(m_dirty);
        paint(m_dirty);
        if (m_wholePanelPending) {
            m_wholePanelPending = false;
            m_drawn = true;
        }
    }
    m_dirty = URect();
}

OPtr<UDrawDevice> OffscreenWindow::getDrawDevice(UPoint& offset)
{
    if (m_port) {
        m_port->addRef();
        return adoptRef(m_port);
    }
    if (!m_framebuffer)
        return nullptr;
    // A view drawing outside the paint pass holds the framebuffer until its port closes.
    m_framebufferLock.lock();
    if (!m_framebuffer) {
        m_framebufferLock.unlock();
        return nullptr;
    }
    m_portByRequest = true;
    offset = UPoint(0, 0);
    return adoptRef<UDrawDevice>(new UOffscreen(m_framebuffer->getBitmap(), this));
}

void OffscreenWindow::linkDrawDevice(UDrawDevice* device, bool link)
{
    UWindow::linkDrawDevice(device, link);
    if (link) {
        m_port = device;
        return;
    }
    if (m_portByRequest) {
        m_portByRequest = false;
        m_port = nullptr;
        // Reported before the lock is let go, as the handler reads what was drawn.
        report(Rect(0, 0, m_width, m_height));
        m_framebufferLock.unlock();
        return;
    }
    m_port = nullptr;
    report(m_dirty);
}

void OffscreenWindow::report(const Rect& rect)
{
    if (ISourceViewHandler* handler = m_handler.load())
        handler->invalidate(rect);
}

int32 OffscreenWindow::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (std::strcmp(name, kInputMessage) == 0) {
        drainInput();
        return 1;
    }
    if (std::strcmp(name, kKeyEventMessage) == 0) {
        handleKey(uint32(message.getInt("key")), message.getInt("down") != 0);
        return 1;
    }
    if (std::strcmp(name, kMouseEventMessage) == 0) {
        const int32 type = message.hasAttribute("eventType") ? int32(message.getInt("eventType")) : kMouseMove;
        handleMouse(UPoint(int32(message.getInt("x")), int32(message.getInt("y"))), uint8(message.getInt("buttons")),
            type);
        return 1;
    }
    if (std::strcmp(name, kActivationMessage) == 0) {
        activateViews(message.getInt("active") != 0);
        return 1;
    }
    return UWindow::handleMessage(message);
}

void OffscreenWindow::handleKey(uint32 keySymbol, bool down)
{
    const UKeyCode key = keyCodeOfSymbol(keySymbol);
    if (key.toInt() == 0)
        return;
    UView* focus = getFocusView();
    if (!focus)
        return;
    if (down)
        focus->onKeyDown(key);
    else
        focus->onKeyUp(key);
}

void OffscreenWindow::handleMouse(const UPoint& point, uint8 buttons, int32 type)
{
    if (buttons & (kWheelUpBit | kWheelDownBit)) {
        offerWheel(point, (buttons & kWheelUpBit) ? 1 : -1);
        return;
    }
    // The buttons of this event, not the client's latest mask: the window records them for
    // the views' loops, which see the events in their order.
    UWindow::dispatchMouseEvent(this, type, point, uint16(buttons & kButtonBits), 0);
}

void OffscreenWindow::offerWheel(const UPoint& point, int32 distance)
{
    CmArray views(0, 10);
    collectViewsAt(point, views, true, nullptr);
    OPtr<FMessage> wheel = adoptRef(new FMessage(kWheelMessage));
    wheel->setInt("Distance", distance);
    for (int32 i = views.count() - 1; i >= 0; --i) {
        auto* view = static_cast<UView*>(views.at(i));
        const int32 handled = view == this ? UWindow::handleMessage(*wheel) : view->handleMessage(*wheel);
        if (handled != 0)
            return;
    }
}

bool OffscreenWindow::onMouseDown(UPoint& point)
{
    CmArray views(0, 10);
    collectViewsAt(point, views, true, nullptr);
    UView* target = nullptr;
    for (int32 i = views.count() - 1; i >= 0 && !target; --i) {
        auto* view = static_cast<UView*>(views.at(i));
        if (view != this && view->canTakeFocus())
            target = view;
    }
    if (!target)
        return UWindow::onMouseDown(point);
    if (target != getFocusView())
        setFocusView(target);
    UPoint local = point;
    target->windowToClient(local);
    target->onMouseDown(local);
    return true;
}

void OffscreenWindow::setFocusView(UView* view)
{
    UView* old = getFocusView();
    if (old == view)
        return;
    UWindow::setFocusView(view);
    if (old)
        old->onFocusLost();
    if (view)
        view->onFocus();
}

} // namespace Quillmark::RFB
