#pragma once

#include "base/core/thread/ILock.h"
#include "base/core/object/Types.h"

#include <mutex>

namespace Quillmark {

// A recursive lock: the owning thread may enter it again and leaves it as often.
class FLock : public ILock {
public:
    // The name only tells readers what the lock guards.
    explicit FLock(const char8* name = nullptr);
    virtual ~FLock() = default;

    FLock(const FLock&) = delete;
    FLock& operator=(const FLock&) = delete;

    void lock() override;
    void unlock() override;
    bool trylock() override;

private:
    std::recursive_mutex m_mutex;
};

} // namespace Quillmark
