#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Quillmark::RFB {

// The clients' key and pointer events on their way from the receive threads to the main
// thread, in their order. A pointer motion with the buttons of the newest queued event,
// itself a motion, takes its place (only its position changes), so a button change and a
// key are never lost and a flood of motion holds one entry. At most kCapacity events wait:
// a receive thread that would add one more waits until the main thread takes one (which
// slows its client's reads), and gives up after kStallMs, after which its client is to be
// dropped.
class InputQueue {
public:
    static constexpr size_t kCapacity = 32;
    static constexpr int64 kStallMs = 3000;

    struct Event {
        enum Kind : uint8 { kPointer,
            kKey };
        Kind kind = kPointer;
        // Pointer: where, the client's mask and the event type (a move, press or release).
        Point point;
        uint8 buttonMask = 0;
        int32 type = 0;
        // Key: the symbol and whether it went down.
        uint32 keySymbol = 0;
        bool down = false;
    };

    // Adds the event, merging a motion as above; false when the queue stayed full for
    // kStallMs.
    bool push(const Event& event);
    // Takes the oldest event; false when none waits. more tells whether others wait.
    bool pop(Event& event, bool& more);
    // Drops what waits and lets the waiting receive threads go on; answers whether a
    // button's release was among what it dropped.
    bool clear();
    size_t count();

private:
    std::mutex m_lock;
    std::condition_variable m_taken;
    std::deque<Event> m_events;
};

} // namespace Quillmark::RFB
