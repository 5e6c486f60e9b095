#pragma once

#include "base/core/object/Types.h"

#include <condition_variable>
#include <mutex>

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
    int32 m_readers { 0 };
    int32 m_waitingWriters { 0 };
    bool m_writing { false };
};

} // namespace Quillmark
