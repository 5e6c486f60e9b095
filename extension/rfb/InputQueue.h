#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Quillmark::RFB {

// The clients' key and pointer events on their way from the receive threads to the main
// thread. Each pushing thread (each client has a receive thread of its own) has a queue of
// its own, in its order; the main thread takes the clients' oldest events in turn, one of
// each, so that a client that floods delays the others by no more than its turns. A pointer
// motion with the buttons of its client's newest queued event, itself a motion, takes its
// place (only its position changes), so a button change and a key are never lost and a
// flood of motion holds one entry. At most kCapacity events of one client wait: a receive
// thread that would add one more waits until the main thread takes one of its client
// (which slows that client's reads), and gives up after kStallMs, after which its client is
// to be dropped.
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

    // Adds the event to the calling thread's queue, merging a motion as above; false when
    // that queue stayed full for kStallMs.
    bool push(const Event& event);
    // Takes the oldest event of the client whose turn it is; false when none waits. more
    // tells whether others wait.
    bool pop(Event& event, bool& more);
    // Drops what waits and lets the waiting receive threads go on; answers whether a
    // button's release was among what it dropped.
    bool clear();
    // The events that wait, of every client.
    size_t count();

private:
    struct ClientEvents {
        std::thread::id pusher;
        std::deque<Event> events;
    };

    // Under the lock: the pusher's queue, or null when it has none waiting.
    ClientEvents* clientOf(std::thread::id pusher);
    size_t waitingOf(std::thread::id pusher);

    std::mutex m_lock;
    std::condition_variable m_taken;
    // The clients with events waiting, the one whose turn it is first.
    std::deque<ClientEvents> m_clients;
};

} // namespace Quillmark::RFB
