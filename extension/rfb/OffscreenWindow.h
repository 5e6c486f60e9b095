#pragma once

#include "extension/rfb/ISourceView.h"
#include "extension/rfb/InputQueue.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/thread/FLock.h"
#include "base/runtime/idle/IdleLink.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/window/UWindow.h"

#include <atomic>
#include <memory>

namespace Quillmark {
struct UKeyCode;
} // namespace Quillmark

namespace Quillmark::RFB {

class FramebufferBitmap;

// The window of a view tree that is never shown on the screen: it has no platform window
// and draws into a bitmap, the framebuffer, that the framebuffer server reads as its source
// view. Invalidations collect into one dirty rectangle, which the idle call redraws and
// reports to the handler before it asks it to update the clients. The clients' keys and
// pointer reach the views on the main thread through a bounded queue (InputQueue), which
// one posted message at a time has the main thread take.
//
// The framebuffer exists while the source view is active: setActive (a server thread)
// makes or frees it under the framebuffer lock at once, and posts the rest (showing or
// hiding the window, the idle list, the whole panel to draw) to the main thread. The
// framebuffer lock guards the framebuffer, the dirty rectangle and all drawing into it.
// Its class name is "OffscreenWindow"; it is no platform window.
class OffscreenWindow : public UWindow, public ISourceView {
    QM_CLASS(OffscreenWindow, UWindow)
public:
    // Told each time the source view becomes active or inactive.
    class IOwner {
    public:
        virtual void sourceActivated(bool active) = 0;

    protected:
        ~IOwner() = default;
    };

    // The message handler's names.
    static constexpr const char8* kKeyEventMessage = "keyEvent";
    static constexpr const char8* kMouseEventMessage = "mouseEvent";
    static constexpr const char8* kWheelMessage = "Wheel";
    static constexpr const char8* kActivationMessage = "sourceActivation";
    // Has the main thread take the clients' queued input.
    static constexpr const char8* kInputMessage = "sourceInput";
    // The three buttons of a client's mask; bits 3 and 4 are the wheel.
    static constexpr uint8 kButtonBits = 0x7;
    static constexpr uint8 kWheelUpBit = 0x8;
    static constexpr uint8 kWheelDownBit = 0x10;

    // The content of templateName (none for an empty or unknown name) with controller;
    // owner may be null.
    OffscreenWindow(IController* controller, const char8* templateName, IOwner* owner);
    ~OffscreenWindow() override;

    // The virtual key of a key symbol of the client (its character for plain symbols); an
    // all-zero code for a symbol without one.
    static UKeyCode keyCodeOfSymbol(uint32 keySymbol);
    // The event type of a pointer mask after the state (0 move, 2 press, 3 release).
    static int32 pointerEventType(uint8 oldButtons, uint8 newButtons);

    // Lets go of the buttons a client holds, at once on the calling (main) thread: the views
    // get the release at point (a move when none was held), and the window's button state is
    // clear, so that a client that is gone leaves no press behind.
    void releasePointer(const Point& point);

    // ISourceView
    void setHandler(ISourceViewHandler* handler) override { m_handler = handler; }
    void getSize(int32& width, int32& height) override;
    void setActive(bool active) override;
    FramebufferBitmap* getBitmap() override { return m_framebuffer.get(); }
    // True once the first drawing after the activation painted the whole panel.
    bool isDrawn() override { return m_drawn.load(); }
    void lockBitmap(bool lock) override;
    bool keyEvent(uint32 keySymbol, bool down) override;
    bool pointerEvent(const Point& point, uint8 buttonMask) override;
    void cutText(const char8*, int32) override { }

    // UWindow
    int32 getWindowType() override { return kChild; }
    bool invalidate(const URect& r) override;
    using UWindow::invalidate;
    // Always: the dirty area is kept without a platform window.
    bool takesInvalidations() override { return true; }
    bool show() override;
    bool hide() override;
    void onIdle(const uint32* tick) override;
    // Every idle pass while the views are active, nested ones too: a press tracked in a
    // loop nested in a pass keeps the idle views waiting, so this serves the clients then.
    void onIdle();
    void redrawNow() override;
    OPtr<UDrawDevice> getDrawDevice(UPoint& offset) override;
    void linkDrawDevice(UDrawDevice* device, bool link) override;
    int32 handleMessage(FMessage& message) override;
    bool onMouseDown(UPoint& point) override;
    // The client's latest mask; the views read the window's record of the events delivered
    // (getPointerButtons), which their loops see in order.
    uint16 getMouseButtons() override { return m_buttons.load(); }
    bool isWindowOpen() override { return m_framebuffer != nullptr; }
    // The first subview added is the panel: its size is kept for the activation.
    bool addSubview(UView* view) override;
    void setFocusView(UView* view) override;

    const Rect& getDirtyRect() const { return m_dirty; }

private:
    void activateViews(bool active);
    void linkIdlePass(bool link);
    bool queuePointer(const Point& point, uint8 buttonMask, int32 type);
    bool queueInput(const InputQueue::Event& event);
    // Posts the message that has the main thread take the queued input, unless one waits.
    void requestDrain();
    void drainInput();
    void handleInput(const InputQueue::Event& event);
    void handleKey(uint32 keySymbol, bool down);
    void handleMouse(const UPoint& point, uint8 buttons, int32 type);
    void offerWheel(const UPoint& point, int32 distance);
    void report(const Rect& rect);

    std::atomic<ISourceViewHandler*> m_handler { nullptr };
    std::unique_ptr<FramebufferBitmap> m_framebuffer;
    FLock m_framebufferLock { "panel framebuffer" };
    std::atomic<uint16> m_buttons { 0 };
    // Whether the framebuffer exists, for the main thread's input.
    std::atomic<bool> m_serving { false };
    InputQueue m_input;
    std::atomic<bool> m_drainPosted { false };
    std::atomic<bool> m_drawn { false };
    // The views were activated and the whole panel waits for its drawing; under the lock.
    bool m_wholePanelPending = false;
    String m_templateName;
    URect m_dirty;
    // The size of the first subview, the panel, as it was added on the main thread; the
    // server thread's activation reads it instead of the view.
    std::atomic<int32> m_panelWidth { 0 };
    std::atomic<int32> m_panelHeight { 0 };
    int32 m_width = 0;
    int32 m_height = 0;
    bool m_portByRequest = false;
    UDrawDevice* m_port = nullptr;
    IOwner* m_owner;
    // Registered with the idle pass while the views are active.
    OPtr<IdleLink<OffscreenWindow>> m_idleLink;
};

} // namespace Quillmark::RFB
