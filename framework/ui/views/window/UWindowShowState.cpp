// The show states of a window (normal, minimized, maximized) and the way from one to
// another: the way out of the old state is taken before the way into the new one.

#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/IPlatformWindow.h"

namespace Quillmark {

// Tells the platform window first, then updates this object. If the platform reports the change
// back during that call, through WindowMessageProcedure::showStateChanged, applyShowState below
// finds the state already taken and returns, so the controller is notified once.
void UWindow::setShowState(int32 state)
{
    if (state < kNormal || state > kMaximized)
        return;
    if (m_platformWindow && state != m_showState)
        m_platformWindow->setShowState(state);
    applyShowState(state);
}

// Records a state without asking the platform for it. From maximized to minimized it runs
// onMaximized(false), then onMinimized(true), so the controller gets a message for each half.
void UWindow::applyShowState(int32 state)
{
    if (state == m_showState)
        return;
    switch (state) {
    case kNormal:
        leaveShowState();
        break;
    case kMaximized:
        if (m_showState == kMinimized)
            onMinimized(false);
        onMaximized(true);
        break;
    case kMinimized:
        if (m_showState == kMaximized)
            onMaximized(false);
        onMinimized(true);
        break;
    default:
        break;
    }
}

void UWindow::minimize(bool on)
{
    // minimize(false) on a maximized window stops here and leaves it maximized.
    if ((m_showState == kMinimized) == on)
        return;
    int32 target = on ? kMinimized : kNormal;
    if (m_platformWindow && target != m_showState)
        m_platformWindow->setShowState(target);
    if (on)
        applyShowState(kMinimized);
    else
        leaveShowState();
}

void UWindow::maximize(bool on)
{
    if ((m_showState == kMaximized) == on)
        return;
    int32 target = on ? kMaximized : kNormal;
    if (m_platformWindow && target != m_showState)
        m_platformWindow->setShowState(target);
    if (on)
        applyShowState(kMaximized);
    else
        leaveShowState();
}

bool UWindow::onMaximized(bool on)
{
    // Set before the message goes out, so that a controller asking the window sees the new state.
    m_showState = on ? kMaximized : kNormal;
    notifyController("MsgWindowMaximized", [on](FMessage& message) { message.setInt("state", on ? 1 : 0); });
    return true;
}

bool UWindow::onMinimized(bool on)
{
    m_showState = on ? kMinimized : kNormal;
    IViewDesktop* desktop = viewDesktop();
    if (on && desktop && desktop->findWindowOfType(kDocument) == this)
        desktop->sendWindowToBack(this);
    if (!on)
        updateClientRect();
    if (isShown()) {
        // Owned windows come back with their owner unless they can be minimized alone.
        for (auto it = m_ownedWindows.newIterator(); !it->done();) {
            auto* owned = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            bool minimized = owned->m_showState == kMinimized;
            // setShowState leads to the owned window's own onMinimized(false), so the restoring
            // can go on down to the windows it owns in turn.
            if (!on && !(owned->m_style & kMinimize) && minimized)
                owned->setShowState(kNormal);
        }
    }
    notifyController("MsgWindowMinimized", [on](FMessage& message) { message.setInt("state", on ? 1 : 0); });
    return true;
}

// A minimized window still counts as sizable here.
bool UWindow::canChangeSize()
{
    return m_showState != kMaximized && getWindowType() != kFull;
}

// Does nothing in the normal state, so it is harmless when a platform report has already brought
// the window back.
void UWindow::leaveShowState()
{
    if (m_showState == kMaximized)
        onMaximized(false);
    else if (m_showState == kMinimized)
        onMinimized(false);
}

} // namespace Quillmark
