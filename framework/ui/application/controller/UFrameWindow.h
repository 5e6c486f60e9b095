#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "base/core/string/String.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/UWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class LocalMessageListener;
class TerminationRequestWatch;
}

namespace Quillmark {

class IControllerPlatform;
class FNPath;
class UController;
class UDesktop;
class UMainFrameWindow;

// The framework instance's frame of the module, made with the controller: it owns the
// 10 ms timer that drives the whole idle pass in every program mode. Each tick first
// tells the window under the mouse when the mouse has left it, then runs one idle pass of
// the controller. It also ends the mouse modes and hides the floating windows while the
// application is inactive.
//
// Inside a plug-in module it is never shown. A stand-alone program's frame is its main
// window (UMainFrameWindow), placed where it was when the program last ended; outside a
// plug-in module only one instance of a program runs: a later start hands its command
// line to the running one through a socket in the user's runtime folder and ends.
class UFrameWindow final : public ITimerCallback {
public:
    // The saved placement: section and name in the preference pool, and its attributes.
    static constexpr const char8* kPlacementSection = "Frame";
    static constexpr const char8* kPlacementName = "frame";
    static constexpr const char8* kMaximized = "maximized";
    static constexpr const char8* kSize = "size";

    // Starts the timer; isRunning answers whether the system gave one.
    UFrameWindow(UController& controller, IControllerPlatform& platform);
    ~UFrameWindow();
    UFrameWindow(const UFrameWindow&) = delete;
    UFrameWindow& operator=(const UFrameWindow&) = delete;

    bool isRunning() const { return m_timer; }

    // The frame of program mode mode. Outside a plug-in module: when an instance of the
    // program runs already, the command line goes to it and the answer is false (the
    // start ends); otherwise this instance listens for later starts. In the stand-alone
    // mode the main window is made, not shown yet, and becomes the desktop's frame window.
    bool create(int32 mode);
    // The frame's end: the timer stops; in the stand-alone mode the placement is saved
    // unless noSave, and the main window goes; later starts are no longer heard.
    void destroy(bool noSave);
    // The stand-alone start: the main window is shown (maximized unless the saved
    // placement says otherwise), the command line's document opened, the frame brought to
    // the front; then the application's start-up hook runs.
    void startApplication();
    // The session ends (outside a plug-in module the session's request to end the process
    // comes here): outside a plug-in module the controller is asked to quit. Whether the
    // session may end.
    bool queryEndSession();
    // A later start's command line, given in its working folder: opened, the frame brought
    // to the front first; nothing for an empty text.
    void openRequest(const String& text, const std::string& folder);

    // The stand-alone program's main window; null in other modes.
    UMainFrameWindow* getMainWindow() const { return m_mainWindow.get(); }
    // Where this program's instance listens: the user's runtime folder and a name made from
    // the program's file; empty without a runtime folder, or where that path would not fit a
    // local socket's address.
    static std::string instanceSocketPath();
    // The program's arguments as one text, joined by blanks; empty when none were given.
    static String getCommandLineArguments();
    // Opens the document a command line names with the application's open operation;
    // nothing for an empty text.
    static void openDocumentFromText(const String& text, const std::string& folder);
    // The document a command line names: double quotes dropped, a relative path taken in
    // folder. False for a text that names none.
    static bool documentPathOf(const String& text, const std::string& folder, FNPath& path);
    // The message of a later start: its working folder, a zero byte, its command line in
    // UTF-8.
    static std::string makeOpenRequest(const std::string& folder, const String& text);
    // Its parts; false for a message without the zero byte.
    static bool parseOpenRequest(const std::string& message, std::string& folder, String& text);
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
    // The application became active or inactive (a minimized stand-alone frame counts as
    // inactive): the floating windows follow; a stand-alone program's first document
    // window is told it is active when it is not the active window. Nothing while quitting.
    void applicationActivated(bool active);

    // The front-most shown window whose client area holds the screen point; null for none.
    static UWindow* windowAt(const UPoint& screen);

private:
    void onTimer(Timer* timer) override;
    // False when a running instance took the command line.
    bool handOverToRunningInstance();
    void makeMainWindow();
    // The frame's rectangle: the saved one (moved to the top-left corner when it lies
    // off the screen), else nearly the screen's size.
    URect initialRect(bool& maximized) const;
    void savePlacement();
    void hideFloatingWindows(UDesktop& desktop);
    void restoreFloatingWindows(UDesktop& desktop);

    UController& m_controller;
    IControllerPlatform& m_platform;
    OPtr<Timer> m_timer;
    int32 m_mode = 0;
    OPtr<UMainFrameWindow> m_mainWindow;
    bool m_showMaximized = true;
    std::unique_ptr<platform::LocalMessageListener> m_listener;
    std::unique_ptr<platform::TerminationRequestWatch> m_sessionEnd;
    UPoint m_lastCursor;
    std::vector<IPtr<UWindow>> m_hiddenFloating;
    bool m_dropped = false;
};

} // namespace Quillmark
