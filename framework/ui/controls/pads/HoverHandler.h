#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/events/IUIEventHandler.h"
#include "ui/graphics/types/UPoint.h"

#include <vector>

namespace Quillmark {

class UHoverPad;
class UTimer;
class UWindow;

// Polls the pointer for the hover pads of one window, every kPollPeriod, and tells each
// pad whether the pointer is over it. One handler per window, kept in the window's
// attributes under kAttributeName; it stops polling for good when its window closes,
// which it learns as a global UI event handler.
class HoverHandler : public CmObject, private IUIEventHandler {
    QM_CLASS(HoverHandler, CmObject)
public:
    static constexpr const char8* kAttributeName = "HoverHandler";
    static constexpr int32 kPollPeriod = 100;

    // The window's handler, made and stored on first use. Borrowed.
    static HoverHandler* get(UWindow& window);
    // The window's handler, or null.
    static HoverHandler* find(UWindow& window);

    explicit HoverHandler(UWindow* window);
    HoverHandler(const HoverHandler&) = delete;
    HoverHandler& operator=(const HoverHandler&) = delete;
    // Stops polling and leaves the global handlers.
    ~HoverHandler() override;

    // "Timer" of the poll timer.
    int32 handleMessage(FMessage& message) override;

    // The pads are not referenced: a pad leaves the list before it leaves its window.
    void addPad(UHoverPad* pad);
    void removePad(UHoverPad* pad);
    int32 countPads() const { return int32(m_pads.size()); }
    // One poll of the pointer.
    void poll();
    // Every pad stops its delays and goes to 0.
    void releaseAll();

    // Null once polling ended. Borrowed.
    UTimer* getPollTimer() const { return m_pollTimer.get(); }

private:
    // False when the window's state asks to leave the pads as they are or to release them.
    bool canPoll();
    bool isWindowInFront();
    // The pointer in window client coordinates; false when it is outside the window.
    bool readPointer(UPoint& pointer, bool& buttonDown);
    void updatePads(const UPoint& pointer, bool buttonDown);
    void stopPolling();

    // IUIEventHandler: only the close of the window matters.
    bool onMouseDown(UWindow*, uint16) override { return false; }
    bool onMouseUp(UWindow*, uint16) override { return false; }
    bool onMouseMove(UWindow*) override { return false; }
    void onMouseLeave(UWindow*) override { }
    bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return false; }
    bool onKeyDown(const UKeyCode&) override { return false; }
    bool onKeyUp(const UKeyCode&) override { return false; }
    void onWindowMoved(UWindow*) override { }
    void onWindowSized(UWindow*) override { }
    void onWindowShown(UWindow* window, bool shown) override;
    void onApplicationActivated(bool) override { }

    UWindow* m_window;
    OPtr<UTimer> m_pollTimer;
    // (-1, -1) before the first poll.
    UPoint m_lastPointer { -1, -1 };
    std::vector<UHoverPad*> m_pads;
};

} // namespace Quillmark
