#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IProgressDialog.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleFrontStep.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/core/templates/TArray.h"
#include "ui/application/controller/IControllerService.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

class FMessage;
class IControllerPlatform;
class IKeyHandler;
class UDesktop;
class UWindow;
class UpdateHandler;

// The one event and idle controller of the module, made by the application and deleted
// near its end. It owns the desktop and the idle pass that the platform's 10 ms tick runs,
// with the idle list, the idle handlers and the release queue; it runs nested modal loops,
// answers "Quit", "Notification" and "PopupMessage", keeps the state of the last mouse
// and key events, and knows the module, system, temporary and application-data folders.
// Everything runs on the thread that made it; other threads only post messages.
class UController : public CmObject, public IControllerService, public IViewEventController, private IIdleFrontStep {
    QM_CLASS(UController, CmObject)
public:
    // Folder kinds of newFolderPath.
    static constexpr int32 kModuleFolder = 1;
    static constexpr int32 kSystemFolder = 2;
    static constexpr int32 kTemporaryFolder = 3;
    static constexpr int32 kApplicationDataFolder = 4;
    // The reason quit gives the application when the user's session ends.
    static constexpr const char8* kEndSession = "EndSession";

    // Becomes the global controller, makes the desktop and the folders and starts the
    // platform. When the platform cannot start the controller is quitting from the start.
    explicit UController(int32 mode);
    ~UController() override;

    UController(const UController&) = delete;
    UController& operator=(const UController&) = delete;

    // The global controller; null when there is none.
    static UController* instance();
    // The platform of controllers made from now on; null restores the event loop's.
    static void setPlatform(IControllerPlatform* platform);
    // True once a controller's platform failed to start.
    static bool startUpFailed();

    // Lives as long as the application keeps it: counting does nothing.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // The stand-alone main loop: the platform starts the application, then runs events.
    void run();
    // True when the controller is (now) quitting.
    bool quit(const char8* reason);
    // "Notification", "PopupMessage" (shown as a popup message) and "Quit": 1; others 0.
    int32 handleMessage(FMessage& message) override;

    // Idle and release
    // One idle pass and, while a progress window is open, one event; false only when
    // passes are suspended.
    bool onIdle(bool throttle);
    // Objects that receive "Idle" on every pass; no reference is held.
    void addIdleHandler(CmObject* object) override { m_idlePass.addIdleObject(object); }
    void removeIdleHandler(CmObject* object) override { m_idlePass.removeIdleObject(object); }
    // Takes over the caller's reference, released after the next pass's handlers.
    void releaseLater(CmObject* object) { m_idlePass.releaseLater(object); }
    bool setIdleSuspended(bool suspended) { return m_idlePass.setSuspended(suspended); }
    // True while a pass hands out "Idle" and calls the idle handlers.
    bool isDispatching() const { return m_idlePass.isDispatching(); }
    IdlePass& getIdlePass() { return m_idlePass; }

    // Event processing
    // Runs events until the window's own close marks it closing.
    void runModalLoop(UWindow* window);
    // Keeps the user interface alive in a long operation on the main thread: an event at
    // most every 50 ms and at least every 250 ms.
    void yieldToEvents();
    bool pollEvents();
    bool waitEvent();
    void processAllEvents();
    static void setEventFlushSuppressed(bool suppressed);
    // While set, the alert service cannot be created: a host that shows no alerts sets it.
    static void setAlertsSuppressed(bool suppressed);
    static bool areAlertsSuppressed();
    void deliverPending() { m_idlePass.deliverPending(); }
    static UpdateHandler* getUpdateHandler(bool create);

    // Menu bar and modal flag
    bool setMenuBar(IWindowMenuBar* menuBar);
    IWindowMenuBar* getMenuBar() override { return m_menuBar; }
    bool setModalFlag(bool modal);
    // Set while a popup menu or the menu bar's menu loop tracks.
    void setMenuTracking(bool tracking) { m_menuTracking = tracking; }
    bool isMenuTracking() const { return m_menuTracking; }
    bool isModal() const { return m_modal; }
    // Windows run no modal loop of their own while forbidden.
    void setModalLoopsForbidden(bool forbidden) { m_modalLoopsForbidden = forbidden; }
    bool areModalLoopsForbidden() override { return m_modalLoopsForbidden; }
    // The press being handled now; a press inside it is refused.
    bool setMouseDownActive(bool active) override;
    bool isMouseDownActive() override { return m_mouseDownActive; }

    // Folders, kept by the controller
    const FNPath& getModuleFolder() const { return m_moduleFolder; }
    const String& getModuleFileName() const { return m_moduleFileName; }
    const FNPath& getSystemFolder() const { return m_systemFolder; }
    const FNPath& getTemporaryFolder() const { return m_temporaryFolder; }
    const FNPath& getApplicationDataFolder() const { return m_applicationDataFolder; }
    const FNPath& getCommonFolder() const { return m_commonFolder; }
    static const String& getVendorFolderName();
    static void setVendorFolderName(const char16* name);
    // A copy of folder kind 1 to 4 for the caller, or null.
    OPtr<FNPath> newFolderPath(int32 kind, bool flag) const;
    static const char8* getApplicationName();

    // Posted to the receiver through the messenger.
    static void postQuit(FUnknown* receiver);
    static void postNotification(FUnknown* receiver, const char16* text);
    static void postPopupMessage(FUnknown* receiver, const char16* text, int32 duration);

    UDesktop* getDesktop() const { return m_desktop; }
    IControllerPlatform& getPlatform() { return *m_platform; }
    bool isQuitting() override { return m_quitting; }
    // Sets the flag that the wait dialog's Abort and Esc set: the next idle pass closes the
    // progress window.
    void cancelProgress() { m_progressCancelled = true; }

    // Mouse and modifier state
    // Every mouse event leaves its position and buttons here; the double-click and drag
    // answers are asked again.
    void setMouseState(const UPoint& position, int16 state) override;
    UPoint getMousePosition() const { return m_mousePosition; }
    int16 getMouseButtons() const { return m_mouseState; }
    // The button bits of the stored state.
    uint16 getMouseState() override;
    // Held now: 1 left, 2 middle, 4 right.
    int32 getMouseButtonState() override;
    UPoint getLastMousePosition() override { return m_mousePosition; }
    UPoint getCursorPosition() override;
    bool processPendingEvent() override { return pollEvents(); }
    void setModifierState(int32 bits) override { m_modifiers = bits; }
    void setModifierBits(int32 bits, bool on) { m_modifiers = on ? (m_modifiers | bits) : (m_modifiers & ~bits); }
    // Reads the modifier keys held now.
    int32 updateModifierState() override;
    // "Shift", "Ctrl", "Alt" and "Meta" for the bits, in that order, joined with "+".
    static String getModifierText(int32 bits);
    static int32 parseModifierText(const char8* text);

    // Keys
    // The newest handler is asked first; no reference is held.
    void addKeyHandler(IKeyHandler* handler);
    void removeKeyHandler(IKeyHandler* handler);
    // Offers a key that went down to the global event handlers, the key handlers, the
    // views and windows of the desktop and last the application; true when one took it.
    bool dispatchKeyDown(const UKeyCode& key);
    // Offers a released key as far as the windows; the desktop's own handling, menu bars
    // and the application do not see it.
    bool dispatchKeyUp(const UKeyCode& key);
    // The key held now; unbound when none is.
    const UKeyCode& getLastKeyDown() const { return m_lastKeyDown; }
    // Offers a key to a menu bar that takes keys (one that answers IKeyHandler); false
    // without a bar or when it did not take the key.
    static bool offerKeyToMenuBar(IWindowMenuBar* menuBar, const UKeyCode& key);
    // A Shift, Ctrl or Alt key alone.
    static bool isLoneModifier(const UKeyCode& key);
    // The application became active or inactive: a held key is released on deactivation.
    void setActive(bool active);

    // IControllerService
    bool flushDisplay() override;
    tresult registerIdleHandler(IIdleHandler* handler) override;
    tresult unregisterIdleHandler(IIdleHandler* handler) override;
    void setWaitCursor(bool on) override;
    bool isWaitCursor() override;
    void showCursor(bool show) override;
    tresult openProgress(const char16* text) override;
    tresult openProgressWindow(FUnknown* window) override;
    tresult closeProgress() override;
    bool desktopCounterRaised() override;
    void sleep(int32 milliseconds) override;
    int32 ticks() override;
    bool isActive() override { return m_active; }
    bool isApplicationActive() override { return m_active; }
    bool isUIThread() override { return isMainThread(); }
    uint32 getTickCount() override { return static_cast<uint32>(ticks()); }
    bool isMainThread() override;
    bool isEscapeDown() override;
    int32 getModifierState() override { return m_modifiers; }
    bool isDoubleClick() override;
    bool isAnimatedScrolling() override { return m_animatedScrolling; }
    void setAnimatedScrolling(bool on) { m_animatedScrolling = on; }
    // Views animate their changes of size while this is on (off by default); a view may
    // switch it off for a while.
    bool isAnimationEnabled() override { return m_animationEnabled; }
    void setAnimationEnabled(bool on) { m_animationEnabled = on; }
    bool isDrag() override;
    // The milliseconds a press must last before a move of the mouse counts as a drag.
    int32 getDragDelay() const { return m_dragTime; }
    void setDragDelay(int32 milliseconds) { m_dragTime = milliseconds; }

    // IViewEventController: the global event handlers and command handlers.
    bool offerMouseDown(UWindow* window, uint16 buttons) override;
    bool offerMouseUp(UWindow* window, uint16 buttons) override;
    void offerMouseHover(UWindow* window) override;
    void offerMouseLeave(UWindow* window) override;
    int32 dispatchToCommandHandlers(FMessage& message) override;

private:
    void onIdleFront(int32 now) override;
    void setUpFolders();
    bool agreeToQuit(const char8* reason);
    bool detectDrag();

    bool m_quitting = false;
    bool m_active = true;
    bool m_modal = false;
    bool m_menuTracking = false;
    bool m_modalLoopsForbidden = false;
    bool m_mouseDownActive = false;
    bool m_flushing = false;
    bool m_animatedScrolling = false;
    bool m_animationEnabled = false;
    int32 m_modifiers = 0;
    int32 m_dragTime = 200;
    UPoint m_mousePosition;
    int16 m_mouseState = 0;
    // -1 not asked for this mouse event, 1 no, 2 yes.
    int16 m_doubleClick = -1;
    bool m_dragDetected = false;
    UKeyCode m_lastKeyDown;
    // Oldest first; asked from the end.
    TArray<IKeyHandler*> m_keyHandlers { 0, 10 };
    IPtr<IWindowMenuBar> m_menuBar;
    IdlePass m_idlePass { false };
    IControllerPlatform* m_platform;
    OPtr<UDesktop> m_desktop;
    // One of the two at a time: a window handed in, or the wait dialog.
    UWindow* m_progressWindow = nullptr;
    IPtr<IProgressDialog> m_progressDialog;
    bool m_progressCancelled = false;
    int32 m_lastYield = 0;
    int32 m_lastEvent = 0;
    FNPath m_moduleFolder;
    String m_moduleFileName;
    FNPath m_systemFolder;
    FNPath m_temporaryFolder;
    FNPath m_applicationDataFolder;
    FNPath m_commonFolder;
    uint32 m_mainThread;
};

} // namespace Quillmark
