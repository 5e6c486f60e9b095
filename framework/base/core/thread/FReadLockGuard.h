#pragma once

#include "base/core/thread/FRwLock.h"

namespace Quillmark {

// Holds the read side of a reader-writer lock for the scope it lives in.
class FReadLockGuard {
public:
    explicit FReadLockGuard(FRwLock& lock)
        : m_lock(lock)
    {
        m_lock.lockRead();
    }

    ~FReadLockGuard() { m_lock.unlockRead(); }

    FReadLockGuard(const FReadLockGuard&) = delete;
    FReadLockGuard& operator=(const FReadLockGuard&) = delete;

private:
    FRwLock& m_lock;
};

} // namespace Quillmark
