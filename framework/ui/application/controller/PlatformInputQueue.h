#pragma once

#include "base/core/object/IPtr.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/WakeupEvent.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UView.h"

#include <deque>
#include <functional>

namespace Quillmark {

class UWindow;

// The input of the windows in the order the platform reported it (the offscreen windows'
// injected input, the events of a display), handed to the windows and the controller one
// event per pass of the calling thread's event loop. During a long operation flush lets
// the mouse moves through and keeps key events and button releases back, to be handled
// after it in their order.
class PlatformInputQueue {
public:
    enum class Kind { kMouseMove,
        kMouseLeave,
        kButtonDown,
        kButtonUp,
        kKeyDown,
        kKeyUp };

    struct Event {
        Kind kind = Kind::kMouseMove;
        // The window the event is for (mouse events); held while the event waits.
        IPtr<UView> window;
        // A move reported for a native child window inside a framework window, in place
        // of window; point is then in the child's coordinates.
        void* nativeWindow = nullptr;
        // In the window's client coordinates.
        UPoint point;
        // The physical button of a press or release: 1 left, 2 middle, 4 right.
        uint16 button = 0;
        uint32 modifiers = 0;
        UKeyCode key;
        // The clock's tick when the event was posted; post sets it.
        int32 time = 0;
    };

    // Receives the keys; the mouse events go to the windows' message procedure.
    using KeyHandler = std::function<bool(const UKeyCode& key, bool down)>;
    // The millisecond tick the events are stamped with.
    using Clock = std::function<int32()>;

    PlatformInputQueue(KeyHandler keys, Clock clock);
    ~PlatformInputQueue();
    PlatformInputQueue(const PlatformInputQueue&) = delete;
    PlatformInputQueue& operator=(const PlatformInputQueue&) = delete;

    // Queues the event and wakes the event loop for it; the held buttons, the modifier
    // keys, Escape and the cursor follow it at once, as the physical devices do.
    void post(Event event);
    bool hasPending() const { return !m_deferred.empty() || !m_queue.empty(); }
    bool isMouseEventWaiting() const;
    // The next event, kept-back input first; false when none waited.
    bool dispatchNext();
    // One pass of a long operation: every waiting move, then one more event (kept back
    // when it is a key or a button release). False when nothing was left for that.
    bool flush();
    // Takes a waiting left-button press out of the queue; false when none waits.
    bool takeLeftPress();
    // While held, the event loop's passes hand out no event (a wait that looks for one
    // itself); answers the previous state.
    bool setHeld(bool held);
    // The tick of the last press handed out.
    int32 getLastPressTime() const { return m_lastPressTime; }

    // Held now: 1 primary, 2 middle, 4 secondary. With swapped buttons the physical left
    // button is the secondary one.
    int32 buttonsHeld() const;
    void setButtonsSwapped(bool swapped) { m_swapped = swapped; }
    // The modifier keys of the last event.
    uint32 modifiersHeld() const { return m_modifiers; }
    // Escape went down and not up again.
    bool isEscapeHeld() const { return m_escapeHeld; }
    // The cursor in screen coordinates, from the last mouse event.
    UPoint cursorPosition() const { return m_cursor; }
    void setCursorPosition(const UPoint& position) { m_cursor = position; }
    // The milliseconds between the clicks of a double click.
    static constexpr int32 kDoubleClickTime = 500;

private:
    // The framework's button of a physical one.
    uint16 logicalButton(uint16 physical) const;
    bool isKeptBack(const Event& event) const;
    void dispatch(Event& event);
    void wakeLoop();

    KeyHandler m_keys;
    Clock m_clock;
    std::deque<Event> m_queue;
    std::deque<Event> m_deferred;
    platform::WakeupEvent m_wakeup;
    platform::EventLoop::SourceId m_source = 0;
    uint16 m_physicalButtons = 0;
    uint32 m_modifiers = 0;
    bool m_escapeHeld = false;
    bool m_swapped = false;
    bool m_held = false;
    int32 m_lastPressTime = 0;
    UPoint m_cursor;
};

} // namespace Quillmark
