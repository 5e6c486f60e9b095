#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/IWindow.h"

#include <vector>

namespace Quillmark {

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
    bool close() override;
    // Ends the window without asking: marks it closing, hides it and takes it out of the
    // desktop's registry.
    virtual void closeNow();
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
    const String& getHelpId() const { return m_helpId; }
    // The text by which the desktop finds the window.
    const String& getIdentifier() const { return m_identifier; }
    void setIdentifier(const char16* identifier) { m_identifier = String(identifier ? identifier : u""); }

    // Views under the mouse
    UView* getTrackingView() const { return m_trackingView; }
    // Holds a reference to view (or none) in place of the previous tracking view.
    void assignTrackingView(UView* view);
    // Posts the window a request to look again for the view under the mouse.
    void postMouseMove();
    // A view of the tree leaves it: the window and the desktop forget it.
    void viewRemoved(UView* view);

protected:
    void setWindowFlags(uint32 flags, bool on)
    {
        m_windowFlags = on ? (m_windowFlags | flags) : (m_windowFlags & ~flags);
    }

private:
    // The menu bars that list this window's owned windows.
    template<class Visit>
    void forEachOwnerMenuBar(Visit visit);
    void notifyController(const char8* message);

    uint32 m_windowFlags = 0;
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
};

} // namespace Quillmark
