#pragma once

#include "base/core/thread/FRwLock.h"

namespace Quillmark {

// Holds the write side of a reader-writer lock for the scope it lives in.
class FWriteLockGuard {
public:
    explicit FWriteLockGuard(FRwLock& lock)
        : m_lock(lock)
    {
        m_lock.lockWrite();
    }

    ~FWriteLockGuard() { m_lock.unlockWrite(); }

    FWriteLockGuard(const FWriteLockGuard&) = delete;
    FWriteLockGuard& operator=(const FWriteLockGuard&) = delete;

private:
    FRwLock& m_lock;
};

} // namespace Quillmark
