#pragma once

#include <optional>

namespace platform {

// A thread-local-storage key: one pointer per thread, null until that thread sets it.
using ThreadLocalKey = unsigned int;

// Empty when the system has no key left.
std::optional<ThreadLocalKey> allocateThreadLocal();
void freeThreadLocal(ThreadLocalKey key);
// Sets the calling thread's pointer; false when the system refuses.
bool setThreadLocal(ThreadLocalKey key, void* value);
// The calling thread's pointer.
void* getThreadLocal(ThreadLocalKey key);

} // namespace platform
