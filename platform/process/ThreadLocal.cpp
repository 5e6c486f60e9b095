/*
 * Wraps pthread keys, with one pthread call behind each function.
 */
#include "platform/process/ThreadLocal.h"

#include <pthread.h>
#include <type_traits>

namespace platform {

static_assert(std::is_same_v<pthread_key_t, ThreadLocalKey>);

std::optional<ThreadLocalKey> allocateThreadLocal()
{
    pthread_key_t key;
    // No destructor is registered: when a thread ends, whatever its pointer refers to is left for
    // the owner to free.
    if (pthread_key_create(&key, nullptr) != 0)
        return std::nullopt;
    return key;
}

void freeThreadLocal(ThreadLocalKey key)
{
    pthread_key_delete(key);
}

bool setThreadLocal(ThreadLocalKey key, void* value)
{
    return pthread_setspecific(key, value) == 0;
}

void* getThreadLocal(ThreadLocalKey key)
{
    return pthread_getspecific(key);
}

} // namespace platform
