#pragma once

#include "base/core/object/Types.h"

#include <condition_variable>
#include <mutex>

namespace Quillmark {

// A counting semaphore with the maximum count 0x7FFFFFFF. Usable from any thread.
class FSemaphore {
public:
    static constexpr int32 kMaximumCount = 0x7FFFFFFF;

    // An initial count outside 0 to kMaximumCount makes no semaphore (isValid is false).
    explicit FSemaphore(int32 initialCount = 0);

    FSemaphore(const FSemaphore&) = delete;
    FSemaphore& operator=(const FSemaphore&) = delete;

    bool isValid();
    // Waiters are released with false; every later operation fails.
    void close();
    // Takes one from the count, waiting up to the time (negative: without limit) for it
    // to be above 0. True when taken.
    bool wait(int32 milliseconds);
    // Adds n (at least 1) to the count; false when the count would pass the maximum.
    bool signal(int32 n = 1);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_valid;
    int32 m_count;
};

} // namespace Quillmark
