#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/application/desktop/IDesktopServices.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UDesktopCursor.h"
#include "ui/views/input/UDesktopFocus.h"
#include "ui/views/input/UDesktopIdle.h"
#include "ui/views/input/UDesktopMouse.h"
#include "ui/views/input/UDesktopWheel.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

class CmContainer;
class CmObjectFilter;
class FMessage;
class UValue;
struct UKeyCode;

// The whole screen as one window that is never shown: it keeps the registry of all open
// windows in front-to-back order and answers which window is this or that, and it holds
// the keyboard focus, the mouse capture, the cursor and the idle views of the user
// interface. One exists while the controller lives; windows enter its list when first
// shown and leave it when closed. The lists hold no references.
class UDesktop : public UWindow, public IDesktopServices, public IViewDesktop {
    QM_CLASS(UDesktop, UWindow)
    QM_REFCOUNT_METHODS(UWindow)
public:
    // Desktop bits of the window flags word.
    static constexpr uint32 kClosingAll = kWindowClosing;
    static constexpr uint32 kMainFrameMade = 0x8000;
    // Told to the desktop's dependents when a window joins or leaves the list.
    static constexpr int32 kWindowListChanged = 10003;

    // Becomes the global desktop.
    UDesktop();
    // Copies the window list (by reference) and the frame window; the copy starts with no
    // focus, capture, cursor or idle views and is not the global desktop.
    UDesktop(const UDesktop& other);
    ~UDesktop() override;

    // The global desktop; null when there is none.
    static UDesktop* instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override;
    int32 getWindowType() override { return kDesktop; }
    // A new screen device over the desktop, for the caller.
    OPtr<UDrawDevice> getDrawDevice(UPoint& offset) override;
    // The mouse on the screen: from the window under the mouse when it can tell, else
    // from the platform; false without either.
    bool getMousePos(UPoint& p) override;
    // Moves the platform's mouse cursor to the screen point.
    void setMousePosition(const UPoint& position);
    // A drag may enter and leave the desktop.
    bool onDragEnter(CmObject*) override { return true; }
    bool onDragLeave(CmObject*) override { return true; }

    // Window list
    void addWindow(UWindow* window) override;
    bool removeWindow(UWindow* window) override;
    void bringToFront(UWindow* window) override;
    void sendToBack(UWindow* window);
    bool containsWindow(UWindow* window) const;
    int32 countWindows() const { return m_windows.count(); }
    const CmLinkedList& getWindows() const { return m_windows; }
    void addOwnedWindow(UWindow* window) override;

    // Searches, front-most first
    UWindow* findWindow(CmObjectFilter& filter) const;
    bool collectWindows(CmObjectFilter& filter, CmContainer& list) const;
    UWindow* findWindowByController(FUnknown* controller) const;
    // The registered window whose native window is handle; null for none.
    UWindow* findWindowByHandle(void* handle) const;
    UWindow* findWindowOfType(int32 type) override;
    bool isFrontWindowOfItsType(UWindow* window) override;
    UWindow* findWindowByName(const char16* name) const;
    bool collectWindowsOfClass(const char8* className, CmContainer& list) const;
    UWindow* findWindowByControllerClass(const char8* className) const;
    bool collectWindowsByControllerClass(const char8* className, CmContainer& list) const;
    UWindow* findWindowByModel(const char16* identifier, CmObject* model) const;
    UWindow* findWindowOfClassByModel(const char8* className, CmObject* model) const;
    UWindow* findWindowOfClassByModels(const char8* className, CmContainer* models) const;
    bool collectWindowsOfClassByModel(const char8* className, CmContainer& list, CmObject* model) const;
    bool collectWindowsOfClassByModels(const char8* className, CmContainer& list, CmContainer* models) const;
    bool collectSubviewsOfClass(const char8* className, CmContainer& list, bool deep) const;

    // Broadcast and closing
    // Passes the message to every window that is registered now and still is when its turn
    // comes. 1.
    int32 handleMessage(FMessage& message) override;
    // Closes the front-most window the filter accepts, then looks again, at most 1000
    // times; whether one was closed.
    bool closeWindows(CmObjectFilter& filter);
    // Asks the desktop's owned windows; on a refusal false, else closes every window.
    bool closeAllWindows();
    // The desktop is never closed as a window.
    void closeNow() override { }
    // Asks each owned window to close, in list order; false at the first refusal.
    bool close() override;

    // Screen areas (on the platform's monitors). The desktop's frame is the screen
    // rectangle and its client rectangle 0, 0, width, height.
    const URect& getScreenRect();
    // Takes the screen rectangle again; whether the platform gave one.
    bool updateScreenRect();
    // Where the application's windows live: the client area of the main frame window (in
    // screen coordinates) in a stand-alone application that has one, else the screen.
    // Shared by every caller and overwritten by the next call.
    const URect& getApplicationArea();
    // The largest frame a window may take: the application area, in a plug-in with several
    // monitors cut to the primary monitor's work area (unless less than 100 pixels wide
    // would be left), and placed at the origin in a stand-alone application. Shared like
    // the application area.
    const URect& getMaximumWindowArea();
    // Centres r in the frame window, else, with several monitors, on the monitor under the
    // mouse (the primary one when the mouse is on none), else in the application area.
    void centerOnCurrentMonitor(URect& r);
    bool centerFrame(URect& frame) override
    {
        centerOnCurrentMonitor(frame);
        return true;
    }

    // Modal sessions
    bool isModal() override { return m_idle.isModal(); }
    // delta is +1 (a modal loop starts) or -1 (it ends).
    void changeModalCount(int32 delta) override { m_idle.changeModalCount(delta > 0); }

    // The idle pass's front step: the idle views, the cursor and the re-activation after
    // a document window went run from here.
    virtual void onIdle(int32 now);
    // The views' part of the controller's key dispatch.
    enum class KeyRoute {
        kMouseView, // the view under the mouse and its ancestors (a lone modifier key)
        kFocusView, // the desktop's focus view
        kNavigation, // the desktop's own focus navigation (keys going down only)
        kWindowOfType, // the front-most window of windowType
    };
    // Offers the key along one route; true when a view took it.
    virtual bool offerKey(KeyRoute route, const UKeyCode& key, bool down, int32 windowType);
    // The application became active or inactive.
    virtual void applicationActivated(bool active);

    // The wait cursor shown over every window.
    void setWaitCursor(bool on) { m_cursor.setWaitCursor(on, nullptr); }
    bool isWaitCursor() const { return m_cursor.isWaitCursorShown(); }

    // Focus, capture and the windows under the mouse and in front
    void setKeyFocusView(UView* view) { m_focus.setFocusView(view); }
    UView* getEditingView() override { return m_focus.getEditingView(); }
    void setEditingView(UView* view) { m_focus.setEditingView(view); }
    UWindow* getCaptureWindow() override { return m_mouse.getCaptureWindow(); }
    void setCaptureWindow(UWindow* window) override { m_mouse.setCaptureWindow(window); }
    UWindow* getFrameWindow() override { return m_frameWindow; }
    void setFrameWindow(UWindow* window) { m_frameWindow = window; }
    // The platform's frame exists (kMainFrameMade).
    void setMainFrameMade(bool made) { setWindowFlags(kMainFrameMade, made); }
    const CmLinkedList& getIdleViews() const { return m_idle.getIdleViews(); }
    bool isDocumentWindowGone() const { return m_idle.isDocumentWindowGone(); }

    // The input parts the desktop hands its focus, mouse, cursor and idle work to.
    UDesktopFocus& getFocus() { return m_focus; }
    UDesktopMouse& getMouse() { return m_mouse; }
    UDesktopCursor& getCursorState() { return m_cursor; }
    UDesktopIdle& getIdle() { return m_idle; }
    UDesktopWheel& getWheel() { return m_wheel; }

    // IViewDesktop
    void setIdleView(UView* view, bool enabled) override;
    void forgetView(UView* view) override;
    UWindow* getMouseWindow() override { return m_mouse.getMouseWindow(); }
    void setMouseWindow(UWindow* window) override { m_mouse.setMouseWindow(window); }
    UWindow* getActiveWindow() override { return m_focus.getActiveWindow(); }
    void windowActivated(UWindow* window, bool active) override { m_focus.windowActivated(window, active); }
    void adoptWindowFocus(UWindow* window) override { m_focus.adoptWindowFocus(window); }
    void windowsChanged() override { changed(1); }
    UView* getFocusView() override { return m_focus.getFocusView(); }
    bool setFocus(UView* view) override { return m_focus.setFocus(view); }
    bool setCursor(UCursor* cursor, UView* owner) override { return m_cursor.setCursor(cursor, owner); }
    void setWaitCursor(bool on, UCursor* cursor) override { m_cursor.setWaitCursor(on, cursor); }
    bool isWaitCursorShown() override { return m_cursor.isWaitCursorShown(); }
    void dropIdleView(UView* view) override { m_idle.dropIdleView(view); }
    void viewDestroyed(UView* view) override;
    // Tells the event-handler registry.
    void reportWindowEvent(UWindow* window, WindowEvent event) override;
    void sendWindowToBack(UWindow* window) override { sendToBack(window); }
    bool isFocusLocked() override { return m_focus.isFocusLocked(); }
    void endEditIn(UWindow* window) override;
    void dropWindowFocus(UWindow* window) override { m_focus.dropWindowFocus(window); }
    bool moveFocus(bool forward) override { return m_focus.moveFocus(forward, false, 0, 0); }
    void refreshCursor() override { m_cursor.refreshCursor(); }
    void dropFocusView() override { m_focus.setFocusView(nullptr); }
    // The global event hooks are offered the wheel before the views.
    bool onMouseWheel(double dx, double dy, const UPoint& where, UView* view, int32 flags) override
    {
        return m_wheel.onMouseWheel(dx, dy, where, view, flags);
    }

    // The value that the control under the mouse automates (not referenced) and its name;
    // check asks only for controls that edit their value. False without a window under the
    // mouse that knows the mouse position, or without such a control.
    bool findValueAtMouse(UValue*& value, String& name, bool check);

    // IDesktopServices
    IValue* getValueUnderMouse() override;
    IWindow* getFirstDocumentWindow() override;
    IWindow* getFirstFloatingWindow() override;
    int32 findValueUnderMouse(void** value, IStringResult* name) override;
    int32 getMousePosition(int32* x, int32* y) override;
    int32 setMousePosition(int32 x, int32 y) override;

private:
    static IWindow* faceOf(UWindow* window) { return window; }

    bool offerKeyUpwards(UView* view, const UKeyCode& key, bool down);
    void offerWheelToHandlers();
    UView* findViewUnderMouse();

    UWindow* m_frameWindow = nullptr;
    CmLinkedList m_windows;
    UDesktopFocus m_focus;
    UDesktopMouse m_mouse;
    UDesktopCursor m_cursor;
    UDesktopIdle m_idle;
    UDesktopWheel m_wheel;
};

} // namespace Quillmark
