#pragma once

#include "base/core/object/FUnknown.h"
#include "platform/process/ThreadLocal.h"

#include <memory>

namespace Quillmark {

// A thread-local slot holding one object per thread, with one reference each. When a
// framework thread's run returns, the objects it stored in any slot are released.
class FThreadLocal {
public:
    // Null when the system has no slot left.
    static std::unique_ptr<FThreadLocal> create();
    // Frees the slot and releases the calling thread's object; objects that other threads
    // still store in it stay unreleased.
    ~FThreadLocal();

    FThreadLocal(const FThreadLocal&) = delete;
    FThreadLocal& operator=(const FThreadLocal&) = delete;

    // Stores object for the calling thread (adding a reference) and releases the object
    // this thread stored before. False when the system refuses.
    bool set(FUnknown* object);
    // The calling thread's object, without a reference added.
    FUnknown* get() const;

    // Releases the calling thread's objects in every live slot; the thread entry of
    // FThread calls it when run returns.
    static void releaseThreadObjects();

private:
    explicit FThreadLocal(platform::ThreadLocalKey key);

    platform::ThreadLocalKey m_key;
};

} // namespace Quillmark
