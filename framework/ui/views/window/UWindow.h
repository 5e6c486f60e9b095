#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/IWindow.h"

#include <functional>
#include <vector>

namespace Quillmark {

class CmObject;
class FDefaults;
class FMessage;
class IController;
class IPlatformWindow;
class IWindowMenuBar;

// The root of a view tree shown in a window of the system: it owns the platform window
// (made the first time it is shown), keeps its type, style, size limits, opacity, title
// and background, reports to its window controller, and owns the windows that belong to
// it.
//
// The window holds a reference to its platform window, its controller, its menu bar and
// its tracking view; none to its controller focus, focus view, owner, owned windows or
// close listeners.
class UWindow : public UView, public IWindow {
    QM_CLASS(UWindow, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    enum Type : int32 {
        kDocument = 0,
        kFloating = 1,
        kModal = 2,
        kPopup = 3,
        kFull = 4,
        kDesktop = 5,
        kOverlay = 6,
        kChild = 7,
        kRender = 8,
    };

    enum Style : uint32 {
        kSizable = 0x1,
        kMaximize = 0x4,
        kMinimize = 0x8,
        kCloseButton = 0x10,
        kSystemMenu = 0x20,
        kTitle = 0x40,
        kFrame = 0x80,
        kKeepDesktopFocus = 0x100,
        kNoErase = 0x200,
        kFocusNavigation = 0x400,
        kSizeGrip = 0x800,
        kRememberSize = 0x1000,
        kRememberPosition = 0x2000,
        kRememberViews = 0x4000,
        kClientMovable = 0x8000,
        kNoActivate = 0x10000,
        kCloseOnEnter = 0x20000,
        kCloseOnEscape = 0x40000,
        kLookExtra = 0x80000,
        kTopmost = 0x400000,
        kAnimated = 0x800000,
        kFollowsOwner = 0x4000000,
        kTransparent = 0x8000000,
        kCustomLook = 0x10000000,
    };

    enum WindowFlags : uint32 {
        kWindowPainted = 0x1,
        kWindowMaximizedPending = 0x4,
        kWindowListsOwned = 0x8,
        kWindowCollecting = 0x10,
        kWindowStateRestored = 0x20,
        kWindowOwnBackground = 0x40,
        kWindowMoving = 0x80,
        kWindowShownOnce = 0x100,
        kWindowShowing = 0x200,
        kWindowClosing = 0x400,
        kWindowUserSizing = 0x800,
    };

    // The attribute that asks the first show to centre the window.
    static constexpr const char8* kCenterOnCreate = "centerOnCreate";
    // The attribute that keeps a transparency colour until the platform window exists.
    static constexpr const char8* kTransparencyColor = "transparencyColor";
    // The style bits of a window that its skin draws ("skinstyle" of a template), and the
    // scheme colour such a window shows through.
    static constexpr uint32 kSkinStyle = kNoErase | kClientMovable;
    static constexpr const char8* kSkinTransparencyColor = "windowTransparency";

    // Show states.
    static constexpr int32 kNormal = 0;
    static constexpr int32 kMinimized = 1;
    static constexpr int32 kMaximized = 2;

    // A hidden window; frame may be null. A custom look drops the platform decoration.
    UWindow(const URect* frame, uint32 style, const char16* title);
    // A visible window with no frame, style, title or size limits.
    UWindow();
    // Copies the window's values. The copy holds none of the source's platform window,
    // controllers, menu bar, focus and tracking views or owner, and owns no windows.
    UWindow(const UWindow& other);
    ~UWindow() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // UView
    using UView::invalidate;
    bool invalidate(const URect& r) override;
    // Whether invalidate can take a rectangle now: the views hand a window that cannot
    // none (a layout pass asks once for all of its rectangles). UWindow's needs its platform
    // window and no other window holding the redraw (setExclusiveRedrawWindow). A window that
    // overrides invalidate overrides this to match, and calls
    // UView::noteInvalidationTargetsChanged when its answer changes.
    virtual bool takesInvalidations();
    // Marks the window painted, then its background and its views for update.
    bool paint(const URect& update) override;
    // The platform window erases update; false without one.
    bool drawBackground(const URect& update) override;
    // The device the window holds or links, else a new screen device on the window
    // (while collecting updates one that is bound to no window).
    OPtr<UDrawDevice> getDrawDevice(UPoint& offset) override;
    bool isCollectingUpdates() override { return m_windowFlags & kWindowCollecting; }
    bool isShown() override { return isVisible(); }
    bool show() override;
    bool hide() override;
    UScheme* getScheme() override { return getDefaultScheme(); }
    // The window's own background, else the view's answer.
    UBrush getBackgroundBrush() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() override { return !hasFlags(kDisabled); }
    void setName(const char16* title) override;
    void updateClientRect() override;
    UWindow* getWindow() override;
    bool isWindowOpen() override { return m_platformWindow; }
    bool addWindowOffset(UPoint& point) override;

    // Window
    virtual int32 getWindowType() = 0;
    virtual void setPlatformExtensionFlag(bool on);
    // Nothing while collecting; the whole client area at once on a device the window
    // holds, else the platform window draws its pending updates.
    void redrawNow() override;
    bool isClosing() const { return m_windowFlags & kWindowClosing; }
    void windowToScreen(UPoint& point);
    void activate() override;
    virtual bool isFrontmostOfType();
    virtual void setBackground(const UBrush& brush);
    // The window's own brush, or null when it has none.
    virtual const UBrush* getBackground() const;
    virtual void setOpacity(float opacity);
    float getOpacity() const { return m_opacity; }
    virtual UView* getFocusView() { return m_focusView; }
    virtual void setFocusView(UView* view) { m_focusView = view; }
    virtual bool isFocusView(UView* view) { return view == m_focusView; }
    virtual bool setMenuBar(IWindowMenuBar* menuBar);
    virtual void addOwnedWindow(UWindow* window);
    virtual bool removeOwnedWindow(UWindow* window);
    virtual UWindow* getOwnerWindow() { return m_owner; }
    virtual const CmLinkedList& getOwnedWindows() { return m_ownedWindows; }
    virtual void setHelpId(const char8* helpId) { m_helpId = String(helpId ? helpId : ""); }
    virtual bool queryPlatformExtension(int32 value);
    // The application's default scheme (dialogs answer their own); null without one.
    virtual UScheme* getDefaultScheme();

    // IWindow
    void registerWindow() override;
    void setOwner(FUnknown* other) override;
    void show(bool visible) override;
    void setShowState(int32 state) override;
    const char16* getTitle() override { return getName().wideText(); }
    void setTitle(const char16* title) override { setName(title); }
    void addCloseListener(ICloseWindowNotification* listener) override;
    void removeCloseListener(ICloseWindowNotification* listener) override;
    IValue* getAttribute(const char8* name) override;

    // Controllers
    void setWindowController(IController* controller);
    IController* getWindowController() const { return m_windowController; }
    void setControllerFocus(IController* controller);
    IController* getControllerFocus() const { return m_controllerFocus; }

    // Platform window
    // Takes over the caller's reference.
    void setPlatformWindow(IPlatformWindow* platformWindow);
    IPlatformWindow* getPlatformWindow() const { return m_platformWindow; }
    // The native handle, or null.
    void* getSystemWindow();
    // The colour that shows what lies below the window (white switches it off), on the
    // platform window now or on the one the first show makes.
    void setTransparencyColor(const UColor& colour);
    // With any kSkinStyle bit in style (the window bits a view built from a template took
    // from it), the window's scheme colour kSkinTransparencyColor becomes its transparency
    // colour; nothing when the scheme has none.
    void takeSkinTransparency(uint32 style);

    // Show states (kNormal, kMinimized, kMaximized). setShowState, minimize and maximize
    // ask the platform window and then take the way to the state; applyShowState takes
    // it for a change the platform made itself. The way out of the old state comes
    // before the way into the new one, and the window controller hears
    // "MsgWindowMaximized" and "MsgWindowMinimized" with the "state" taken.
    void applyShowState(int32 state);
    void minimize(bool on);
    void maximize(bool on);
    virtual bool onMaximized(bool on);
    // Coming back from minimized also restores the owned windows that cannot be
    // minimized alone.
    virtual bool onMinimized(bool on);
    bool isMinimized() const { return m_showState == kMinimized; }
    bool isMaximized() const { return m_showState == kMaximized; }
    // Neither maximized nor full screen.
    bool canChangeSize();

    // The frame's position and the client size it implies (the decoration kept) go to
    // the platform window in one collected change. The redraw flag is not used.
    bool setSize(const URect& frame, bool redraw) override;
    // Moves and sizes the window to target over duration milliseconds, slow at both ends; a
    // resize that runs is detached first. True.
    bool resizeAnimated(const URect& target, int32 duration);
    // While one window is set, every other window's invalidate does nothing (a redraw
    // measurement); null ends it. Not referenced.
    static void setExclusiveRedrawWindow(UWindow* window);
    static UWindow* getExclusiveRedrawWindow();
    // Lays the views out with the geometry collected, then tells the window controller
    // "MsgWindowSized" with the "OldSize" client rectangle.
    void onSize(const URect& oldClient) override;
    // Tells the desktop's watchers, then the views.
    void onMove() override;
    // Mode 1 starts collecting geometry changes (recording the position and client size
    // they start from), other non-zero modes only mark it; 0 ends it and hands a changed
    // position or size to the platform window at once.
    void collectUpdates(int32 mode);

    // Geometry on the screen. The position is the frame's top-left; the client size is
    // kept within the size limits (minimum width, minimum height, maximum width, maximum
    // height), the minimum winning where they contradict.
    void getPosition(UPoint& position) const;
    // Kept on the monitors; while collecting updates only the frame moves.
    void setPosition(const UPoint& point);
    bool getClientSize(UPoint& size);
    void setClientSize(const UPoint& size);
    // Limits above 0 replace the stored ones; the client size is clamped to them.
    void setSizeLimits(const URect& limits);
    // Cuts proposed to the size limits, the maximum winning; true when it was within them.
    bool checkSize(URect& proposed) override;
    // Centres the platform window now, or on the first show when there is none yet.
    void center();
    // The first show (and a modal run) keeps the frame as it is set now: no saved state,
    // no centring.
    // Clears the mark to maximize once a layout is applied; whether it was set.
    bool takeMaximizedPending()
    {
        bool pending = m_windowFlags & kWindowMaximizedPending;
        setWindowFlags(kWindowMaximizedPending, false);
        return pending;
    }
    void keepPlacement() { setWindowFlags(kWindowStateRestored, true); }
    void clearKeepPlacement() { setWindowFlags(kWindowStateRestored, false); }
    // The monitor under the client area's centre, or -1.
    int32 getMonitorIndex();
    // Moves the window by the offset between its monitor and the other; false when either
    // is missing or documents live inside the frame window.
    virtual bool moveToMonitor(int32 index);
    // False for windows that may extend beyond the monitors.
    virtual bool keepOnScreen() { return true; }
    // Moves a proposed top-left so that enough of the window lies on a monitor; true when
    // it changed.
    bool fitToMonitors(UPoint& position);

    // The platform window moved or changed size: the frame (screen) and the client
    // rectangle (frame-local) become these; onSize and onMove follow where they changed,
    // then the dependents hear change 11.
    void setRects(const URect& frame, const URect& client);
    IWindowMenuBar* getMenuBar() const { return m_menuBar; }

    // Style
    uint32 getStyle() const { return m_style; }
    // Once the platform window exists only the bits that need no new platform window
    // change, and of those only the maximize box reaches it.
    void setStyleFlags(uint32 bits, bool on);
    // Only while there is no platform window.
    void setStyle(uint32 style);
    uint32 getWindowFlags() const { return m_windowFlags; }
    int32 getShowState() const { return m_showState; }
    const URect& getSizeLimits() const { return m_sizeLimits; }
    int32 getDefaultsIndex() const { return m_defaultsIndex; }
    // The preferences section of the identifier and the defaults index (a name of its own for each
    // index but 0); null when missing and not to be made.
    FDefaults* getSavedStateSection(bool create);
    // The window's geometry, show state, opacity and subview states in attributes (a
    // window layout), then the controller's keys through its IWindowStateHandler. True.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // The version of the preferences section that keeps the window's state.
    void setDefaultsIndex(int32 index) { m_defaultsIndex = index; }
    const String& getHelpId() const { return m_helpId; }
    // The text by which the desktop finds the window.
    // The name of the window's preferences section, found once and then kept: the identifier
    // set, else the class name of the first subview when it is a kind of "UBaseView" (for
    // a plain "UBaseView" the controller's class name, else the window's), else the
    // window's class name.
    const String& getIdentifier();
    void setIdentifier(const char16* identifier) { m_identifier = String(identifier ? identifier : u""); }

    // A view of the tree leaves it: the window and the desktop forget it.
    void viewRemoved(UView* view);

    // Messages and notifications (UWindowMessages.cpp)
    // The window's own messages, then the controller focus, the scripting actions, the
    // window controller and a single content view; 0 when nobody handled it.
    int32 handleMessage(FMessage& message) override;
    // Tells the desktop, the application's active document and the controller, shows or
    // hides the owned windows that follow the owner, then activates the views.
    bool onActivate(bool active) override;
    // The user starts and ends sizing the window.
    virtual void onSizeStart();
    virtual void onSizeEnd();
    // The document the window controller shows, or null; no reference is added.
    CmObject* getDocument();

    // Modal loop and closing (UWindowModal.cpp)
    // Shows the window and runs events until it leaves the modal state (normally by
    // closing); returns at once for documents and while modal loops are forbidden.
    virtual void beginModal();
    // Modal without a loop of its own (on), or the end of the modal state.
    virtual void setModal(bool on);
    bool isRunningModal();
    bool isModalEntered();
    // Asks the controller and the owned windows, then closes; true when it closed.
    bool close() override;
    // Subclasses refuse closing by answering false.
    virtual bool canClose() { return true; }
    // This window's and, depth first, every owned window's canClose.
    bool canCloseAll();
    // The window holds a reference on itself until it closes: one that nobody else keeps
    // (a window made around a base view) lives while it is open.
    void keepUntilClosed() { m_selfReference = this; }
    // Closes without asking: the listeners, the saved state, the owner and the owned
    // windows hear it, the platform window goes, and a reference the window holds on
    // itself (from beginModal) is released.
    virtual void closeNow();
    // Posts "closeWindow" to the window, which then closes from the message loop; true.
    bool deferClose();

    // Mouse and keys (UWindowInput.cpp). Points are in the window's client coordinates.
    enum MouseEventType : int32 {
        kMouseMoved = 0,
        kMouseLeft = 1,
        kMousePressed = 2,
        kMouseReleased = 3,
        // A drag entered or moves over the window: the point becomes the mouse location.
        kDragEntered = 4,
        // The mouse or a drag left: the window under the mouse is forgotten.
        kMouseCanceled = 5,
        kDragOver = 6,
    };
    // The one entry of mouse input from the platform layers; buttons are
    // IViewEventController's button bits. Unknown types do nothing and answer false.
    // The window keeps the buttons of each event (those held after it) and its point.
    static bool dispatchMouseEvent(UWindow* window, int32 type, const UPoint& point, uint16 buttons, uint32 modifiers);
    // The buttons and the point (window coordinates) of the last pointer event delivered
    // to the window; a cancel clears both. The views of a window without a platform
    // window read the mouse here. False when no point is known.
    uint16 getPointerButtons() const { return m_pointerButtons; }
    bool getPointerPosition(UPoint& point);
    // Finds the view under point that takes the mouse and hands it moves and the leave.
    bool updateTrackingView(const UPoint& point);
    UView* getTrackingView() const { return m_trackingView; }
    // The previous tracking view hears the leave; view (or none) is held in its place.
    void setTrackingView(UView* view);
    // Holds view (or none) as the tracking view without telling the previous one.
    void assignTrackingView(UView* view) { m_trackingView = view; }
    // The moved view is the tracking view: look again for the view under the mouse on
    // the next dispatch pass.
    void postMouseMove(UView* moved);
    // The window follows the mouse until the button goes up.
    void beginMouseMove(const UPoint& press);
    void endMouseMove();
    bool onMouseDown(UPoint& point) override;
    bool onMouseUp(UPoint& point) override;
    bool onMouseMove(UPoint&) override { return false; }
    bool onMouseEnter(UPoint&) override { return false; }
    bool onMouseLeave(UPoint&) override { return true; }
    bool getMousePos(UPoint& point) override;
    uint16 getMouseButtons() override;
    // The close keys, F1 help, the context-menu key, a single content view, then the
    // views.
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;

protected:
    void setWindowFlags(uint32 flags, bool on)
    {
        m_windowFlags = on ? (m_windowFlags | flags) : (m_windowFlags & ~flags);
    }

private:
    // The menu bars that list this window's owned windows.
    template<class Visit>
    void forEachOwnerMenuBar(Visit visit);
    // The message names the window as "Window"; addAttributes may give it more. The
    // controller's answer, 0 without one.
    int32 notifyController(const char8* message, const std::function<void(FMessage&)>& addAttributes = {});
    // From maximized or minimized back to normal.
    void leaveShowState();
    // A window with a size grip redraws its old and new place when the width changed.
    void invalidateSizeGrip(const URect& oldClient);
    // The first show makes the platform window, with the frame kept on the monitors;
    // false when none can be made.
    bool openPlatformWindow();
    // In an application whose windows the frame window owns, a document or floating
    // window without owner becomes the frame window's.
    void joinFrameWindow();
    // Shows a window that is not a child: the first time with its saved state, centred
    // when that was asked before, and its geometry handed over in one platform call.
    void showTopLevel(bool first);
    // Reads the saved state of the window's preferences section and applies the size,
    // opacity, monitor and subview states; the saved location and maximized flag are
    // left for the caller. True when a location was found.
    bool restoreSavedState(UPoint& location, bool& maximized);
    // Writes the state that the style asks to keep into the preferences section.
    void writeSavedState();
    // The platform window's restored frame of a maximized window that may maximize; false
    // when there is none.
    bool getNormalRect(Rect& rect);
    // True when the application's frame window owns the document and floating windows.
    static bool framesOwnWindows();
    // Messages: a "MenuSelect" of a window menu's entry that stands for this window
    // activates it (1); any other entry is refused (-1).
    int32 selectWindowEntry(CmObject& item);
    // Messages: the "Interpret" action of a scripting layer (a "Focus" or an inline
    // "Windows" action); handled is false when the message goes on to the controller.
    int32 interpretAction(FMessage& message, bool& handled);
    int32 interpretFocusAction(FMessage& message, const char8* name);
    // The single content view of the base-view kind, or null.
    UView* singleBaseView();
    // Closing.
    void answerByDefaultButton();
    bool closeOwnedWindows();
    void closeOwnedWindowsNow();
    void saveState();
    // Input: the kinds of dispatchMouseEvent.
    bool mouseMoved(const UPoint& point, uint32 modifiers);
    bool mouseLeft(const UPoint& point);
    bool mousePressed(const UPoint& point, uint16 buttons, uint32 modifiers);
    bool mouseReleased(const UPoint& point, uint32 modifiers);
    bool dispatchRightClick(UPoint& point);
    bool askCloseKey(const char8* message);
    void dropTrackingView();
    void endEditOnPress(const UPoint& point);

    uint32 m_windowFlags = 0;
    uint16 m_pointerButtons = 0;
    IPtr<IPlatformWindow> m_platformWindow;
    IPtr<IController> m_windowController;
    IController* m_controllerFocus = nullptr;
    URect m_sizeLimits;
    UBrush m_background;
    String m_helpId;
    String m_identifier;
    int32 m_defaultsIndex = 0;
    IPtr<IWindowMenuBar> m_menuBar;
    uint32 m_style = 0;
    float m_opacity = 1.0F;
    int32 m_showState = kNormal;
    UView* m_focusView = nullptr;
    IPtr<UView> m_trackingView;
    // Not owning while the window lives.
    CmLinkedList m_ownedWindows;
    UWindow* m_owner = nullptr;
    std::vector<ICloseWindowNotification*> m_closeListeners;
    // The reference the window holds on itself (beginModal, keepUntilClosed) and closeNow
    // releases.
    IPtr<UView> m_selfReference;
};

} // namespace Quillmark
