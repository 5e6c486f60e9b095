/*
 * Finds out which hover pads of one window lie under the mouse and tells them to enter or leave.
 * Ticks of the poll timer reach handleMessage and then poll, which asks canPoll whether the
 * window's state allows hovering, reads the pointer and passes it to updatePads. Where hovering is
 * ruled out, the pads are either released or left as they are. The handler lives in the window's
 * attributes, while the pads are bare pointers that must be removed before they die. Once the
 * window is hidden, the timer and the window pointer are gone and poll does nothing.
 */
#include "ui/controls/pads/HoverHandler.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

HoverHandler* HoverHandler::find(UWindow& window)
{
    return static_cast<HoverHandler*>(window.attributes().getObject(kAttributeName, "HoverHandler"));
}

HoverHandler* HoverHandler::get(UWindow& window)
{
    if (HoverHandler* handler = find(window))
        return handler;
    auto* handler = new HoverHandler(&window);
    // The attributes adopt the handler, so callers get a borrowed pointer and must not release it.
    // The flags keep it out of streamed and copied attributes, since it belongs to this one
    // window.
    window.attributes().setObject(kAttributeName, handler, kAttributeAdopt,
        kAttributeNotStreamed | kAttributeNotCopied);
    return handler;
}

HoverHandler::HoverHandler(UWindow* window)
    : m_window(window)
    , m_pollTimer(adoptRef(new UTimer(this, 0, kPollPeriod)))
{
    m_pads.reserve(10);
    UEventHandlerRegistry::addHandler(this);
}

HoverHandler::~HoverHandler()
{
    stopPolling();
    UEventHandlerRegistry::removeHandler(this);
    m_pads.clear();
}

void HoverHandler::stopPolling()
{
    if (!m_pollTimer)
        return;
    m_pollTimer->stop();
    m_pollTimer = nullptr;
}

void HoverHandler::onWindowShown(UWindow* window, bool shown)
{
    if (window != m_window || shown)
        return;
    stopPolling();
    // A cleared window makes poll return at once, and a later show of the same window no longer
    // matches, so polling does not resume.
    m_window = nullptr;
}

int32 HoverHandler::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer") || message.getObject("Timer") != m_pollTimer.get())
        return 0;
    poll();
    return 1;
}

void HoverHandler::addPad(UHoverPad* pad)
{
    if (std::find(m_pads.begin(), m_pads.end(), pad) == m_pads.end())
        m_pads.push_back(pad);
}

void HoverHandler::removePad(UHoverPad* pad)
{
    std::erase(m_pads, pad);
}

void HoverHandler::releaseAll()
{
    // Loops over a copy, because releaseHover can set a value and whatever reacts to that may add
    // or remove pads.
    for (UHoverPad* pad : std::vector<UHoverPad*>(m_pads))
        pad->releaseHover();
}

// Polling

void HoverHandler::poll()
{
    if (!m_window || !canPoll())
        return;
    UPoint pointer;
    bool buttonDown = false;
    if (!readPointer(pointer, buttonDown)) {
        releaseAll();
        return;
    }
    // A resting pointer costs no pad update. A modifier key pressed while the pointer rests
    // therefore starts no enter until the pointer moves, whereas a held button updates the pads at
    // each poll.
    if (pointer == m_lastPointer && !buttonDown)
        return;
    m_lastPointer = pointer;
    updatePads(pointer, buttonDown);
}

// Releases the pads where the window cannot be hovered now; keeps them as they are while
// a text is edited or a menu is open.
bool HoverHandler::canPoll()
{
    if (m_window->getWindowType() == UWindow::kRender || m_window->isMinimized()) {
        releaseAll();
        return false;
    }
    UController* controller = UController::instance();
    UDesktop* desktop = controller ? controller->getDesktop() : nullptr;
    if (!desktop)
        return false;
    UView* focus = desktop->getFocusView();
    if (focus && focus->isTypeOf("UTextEdit", true))
        return false;
    if (m_window->getWindowType() == UWindow::kDocument && !isWindowInFront()) {
        releaseAll();
        return false;
    }
    // Tested before isActive, so that an open menu keeps the pads as they are even while the
    // application counts as inactive.
    if (controller->isMenuTracking())
        return false;
    if (!controller->isActive()) {
        releaseAll();
        return false;
    }
    return true;
}

bool HoverHandler::isWindowInFront()
{
    UDesktop* desktop = UController::instance()->getDesktop();
    return m_window->isFrontmostOfType() && desktop->getActiveWindow() == m_window;
}

bool HoverHandler::readPointer(UPoint& pointer, bool& buttonDown)
{
    buttonDown = m_window->getMouseButtons() != 0;
    // With a button held the position comes from the controller and is not hit-tested, so it may
    // lie outside the window and is still reported as valid.
    if (buttonDown) {
        pointer = UController::instance()->getMousePosition();
        m_window->screenToClient(pointer);
        return true;
    }
    return m_window->getMousePos(pointer) && m_window->hitTest(pointer);
}

// Pads under the pointer enter; the others leave, unless they share their value with one
// under the pointer.
void HoverHandler::updatePads(const UPoint& pointer, bool buttonDown)
{
    std::vector<UHoverPad*> pads(m_pads);
    std::vector<UValue*> hovered;
    for (UHoverPad* pad : pads) {
        UPoint local = pointer;
        pad->windowToClient(local);
        uint32 state = Rect(0, 0, pad->getWidth(), pad->getHeight()).pointInside(local) ? UHoverPad::kPointerInside : 0;
        if (buttonDown)
            state |= UHoverPad::kButtonDown;
        // All pads get their new state before any enter or leave starts, and the leave loop needs
        // the complete list of hovered values.
        pad->setPointer(local, state);
    }
    for (UHoverPad* pad : pads) {
        if (!(pad->getPointerState() & UHoverPad::kPointerInside))
            continue;
        if (!pad->isHovering())
            pad->startEnter();
        hovered.push_back(pad->getValueObject());
    }
    for (UHoverPad* pad : pads) {
        if (pad->getPointerState() & UHoverPad::kPointerInside)
            continue;
        // If pads A and B share one value and the pointer moves from A to B, A does not leave, as
        // its leave would set the value B is showing to 0.
        bool shared = std::find(hovered.begin(), hovered.end(), pad->getValueObject()) != hovered.end();
        if (!shared && pad->isHovering())
            pad->startLeave();
    }
}

} // namespace Quillmark
