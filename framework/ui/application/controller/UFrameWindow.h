#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/UWindow.h"

#include <vector>

namespace Quillmark {

class IControllerPlatform;
class UController;
class UDesktop;

// The framework instance's frame of the module, made with the controller and never shown:
// it owns the 10 ms timer that drives the whole idle pass in every program mode. Each
// tick first tells the window under the mouse when the mouse has left it, then runs one
// idle pass of the controller. It also ends the mouse modes and hides the floating
// windows while the application is inactive.
class UFrameWindow final : public ITimerCallback {
public:
    // Starts the timer; isRunning answers whether the system gave one.
    UFrameWindow(UController& controller, IControllerPlatform& platform);
    ~UFrameWindow();
    UFrameWindow(const UFrameWindow&) = delete;
    UFrameWindow& operator=(const UFrameWindow&) = delete;

    bool isRunning() const { return m_timer; }
    // While dropped (inside a long operation) ticks run nothing, so that no idle pass
    // runs nested in one; answers the previous state.
    bool setTickDropped(bool dropped);

    // Tells the desktop's window under the mouse that the mouse has left it, once the
    // cursor has moved and lies over no part of that window; the capture window is left
    // alone.
    void checkMouseLeave();

    // A mouse move reported for a native child window inside a framework window reaches
    // that framework window too, in its own client coordinates, so that embedded native
    // controls hide no movement from the framework. point is in the child's coordinates;
    // false when no framework window holds the child or the handle is the window's own.
    static bool followMouseMove(void* nativeWindow, const UPoint& point, uint16 buttons, uint32 modifiers);
    // Ends the mouse modes: the window that captures the mouse releases it.
    void cancelMouseMode();
    // The application became active or inactive: the floating windows are hidden while
    // another program is active and come back with the application (a window bound to
    // an owner only while its owner is the active window); then the controller records
    // the state. Nothing happens when the controller is in that state already.
    void showFloatingWindows(bool show);

    // The front-most shown window whose client area holds the screen point; null for none.
    static UWindow* windowAt(const UPoint& screen);

private:
    void onTimer(Timer* timer) override;
    void hideFloatingWindows(UDesktop& desktop);
    void restoreFloatingWindows(UDesktop& desktop);

    UController& m_controller;
    IControllerPlatform& m_platform;
    OPtr<Timer> m_timer;
    UPoint m_lastCursor;
    std::vector<IPtr<UWindow>> m_hiddenFloating;
    bool m_dropped = false;
};

} // namespace Quillmark
