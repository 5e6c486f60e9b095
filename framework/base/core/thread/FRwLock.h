#pragma once

#include "base/core/object/Types.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Quillmark {

// A reader-writer lock that prefers writers: once a writer waits, new readers wait
// behind it, so a stream of readers cannot starve it. A thread that already holds a read
// lock may take it again without waiting. A writer must not re-enter, and a reader must
// not ask for the write lock.
class FRwLock {
public:
    // The name only tells readers what the lock guards.
    explicit FRwLock(const char8* name = nullptr);

    FRwLock(const FRwLock&) = delete;
    FRwLock& operator=(const FRwLock&) = delete;

    void lockRead();
    void unlockRead();
    void lockWrite();
    void unlockWrite();

private:
    std::mutex m_mutex;
    std::condition_variable m_readersMayEnter;
    std::condition_variable m_writerMayEnter;
    // The threads that hold a read lock, once per entry; kept by the lock rather than per
    // thread, so that no thread_local with a destructor keeps a module that uses the lock
    // loaded.
    std::vector<std::thread::id> m_readerThreads;
    int32 m_waitingWriters { 0 };
    bool m_writing { false };

    bool isHeldForReadingHere() const;
};

} // namespace Quillmark
