#pragma once

#include "base/core/thread/ILock.h"

namespace Quillmark {

// Holds a lock for the scope it lives in.
class FLockGuard {
public:
    explicit FLockGuard(ILock* lock)
        : m_lock(lock)
    {
        m_lock->lock();
    }

    ~FLockGuard() { m_lock->unlock(); }

    FLockGuard(const FLockGuard&) = delete;
    FLockGuard& operator=(const FLockGuard&) = delete;

private:
    ILock* m_lock;
};

} // namespace Quillmark
