#pragma once

#include "base/core/object/Types.h"

#include <condition_variable>
#include <mutex>

namespace Quillmark {

// An auto-reset event, not signalled when made: a signal releases one waiter and the
// event is then unsignalled again. Usable from any thread. After close() every operation
// fails.
class FEvent {
public:
    // The name is a label only: two events of the same name are two events.
    explicit FEvent(const char8* name = nullptr);

    FEvent(const FEvent&) = delete;
    FEvent& operator=(const FEvent&) = delete;

    bool close();
    // Sets the event; it stays set until one waiter takes it.
    bool signal();
    // Releases one thread that waits now, and leaves the event unsignalled; with no
    // waiter the pulse is lost.
    bool pulse();
    bool reset();
    // Waits until the event is set, and takes it.
    bool wait();
    // False when the time ran out (or the event is closed); a negative time waits
    // without limit.
    bool waitTimeout(int32 milliseconds);

private:
    bool waitUntilTaken(std::unique_lock<std::mutex>& lock, int32 milliseconds);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open { true };
    bool m_signalled { false };
    int32 m_waiters { 0 };
    // Pulses given to waiters that have not woken up yet.
    int32 m_pulses { 0 };
};

} // namespace Quillmark
