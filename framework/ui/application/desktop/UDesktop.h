#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/application/desktop/IDesktopServices.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

class CmContainer;
class CmObjectFilter;
class FMessage;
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
    static constexpr uint32 kDocumentWindowGone = 0x2000;
    static constexpr uint32 kFocusLocked = 0x4000;
    static constexpr uint32 kMainFrameMade = 0x8000;

    // Becomes the global desktop.
    UDesktop();
    // Copies pointers and lists (by reference); the copy is not the global desktop.
    UDesktop(const UDesktop& other);
    ~UDesktop() override;

    // The global desktop; null when there is none.
    static UDesktop* instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override;
    int32 getWindowType() override { return kDesktop; }

    // Window list
    void addWindow(UWindow* window) override;
    bool removeWindow(UWindow* window) override;
    void bringToFront(UWindow* window);
    void sendToBack(UWindow* window);
    bool containsWindow(UWindow* window) const;
    int32 countWindows() const { return m_windows.count(); }
    const CmLinkedList& getWindows() const { return m_windows; }
    void addOwnedWindow(UWindow* window) override;

    // Searches, front-most first
    UWindow* findWindow(CmObjectFilter& filter) const;
    bool collectWindows(CmObjectFilter& filter, CmContainer& list) const;
    UWindow* findWindowByController(FUnknown* controller) const;
    UWindow* findWindowOfType(int32 type) const;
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

    // Modal sessions
    bool isModal() const { return m_modalCount > 0; }
    void changeModalCount(int32 delta) { m_modalCount += delta; }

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
    // Offers the key along one route; true when a view took it. Views take keys through
    // the view input of the views layer: until that joins here, none is taken.
    virtual bool offerKey(KeyRoute route, const UKeyCode& key, bool down, int32 windowType);
    // The application became active or inactive.
    virtual void applicationActivated(bool active);

    // The wait cursor shown over every window.
    void setWaitCursor(bool on) { m_waitCursorShown = on; }
    bool isWaitCursor() const { return m_waitCursorShown; }

    // Focus, capture and the windows under the mouse and in front
    UView* getFocusView() override { return m_keyFocusView; }
    void setKeyFocusView(UView* view) { m_keyFocusView = view; }
    UView* getEditingView() const { return m_editingView; }
    void setEditingView(UView* view) { m_editingView = view; }
    UWindow* getCaptureWindow() const { return m_captureWindow; }
    void setCaptureWindow(UWindow* window) { m_captureWindow = window; }
    UWindow* getFrameWindow() const { return m_frameWindow; }
    void setFrameWindow(UWindow* window) { m_frameWindow = window; }
    const CmLinkedList& getIdleViews() const { return m_idleViews; }

    // IViewDesktop
    void setIdleView(UView* view, bool enabled) override;
    void forgetView(UView* view) override;
    UWindow* getMouseWindow() override { return m_mouseWindow; }
    void setMouseWindow(UWindow* window) override { m_mouseWindow = window; }
    UWindow* getActiveWindow() override { return m_activeWindow; }
    void windowActivated(UWindow* window, bool active) override;
    void adoptWindowFocus(UWindow* window) override;
    void windowsChanged() override { changed(1); }

    // IDesktopServices
    IValue* getValueUnderMouse() override { return nullptr; }
    IWindow* getFirstDocumentWindow() override;
    IWindow* getFirstFloatingWindow() override;
    int32 findValueUnderMouse(IValue** value, const char8* name) override;
    int32 getMousePosition(int32* x, int32* y) override;
    int32 setMousePosition(int32 x, int32 y) override;

private:
    static IWindow* faceOf(UWindow* window) { return window; }

    UView* m_keyFocusView = nullptr;
    UView* m_previousFocus = nullptr;
    UView* m_pendingFocus = nullptr;
    UView* m_savedFocus = nullptr;
    UView* m_editingView = nullptr;
    UWindow* m_activeWindow = nullptr;
    UWindow* m_mouseWindow = nullptr;
    UWindow* m_captureWindow = nullptr;
    UWindow* m_frameWindow = nullptr;
    CmLinkedList m_windows;
    int32 m_modalCount = 0;
    bool m_waitCursorShown = false;
    CmLinkedList m_idleViews;
};

} // namespace Quillmark
