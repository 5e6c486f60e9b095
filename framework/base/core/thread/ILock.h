#pragma once

namespace Quillmark {

// A lock that can be entered and left; FLockGuard holds one for a scope.
class ILock {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // True when the lock was entered without waiting.
    virtual bool trylock() = 0;

protected:
    ~ILock() = default;
};

} // namespace Quillmark
