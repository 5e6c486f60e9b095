#pragma once

#include "base/core/thread/FSemaphore.h"
#include "base/core/object/Types.h"

#include <atomic>

namespace Quillmark {

// A lock held by a group: the first member to enter takes the semaphore, later members
// enter without waiting, and the last member to leave gives it back.
class FGroupLock {
public:
    FGroupLock();

    void enterGroup();
    void leaveGroup();

private:
    std::atomic<int32> m_members { 0 };
    FSemaphore m_semaphore;
};

} // namespace Quillmark
