/*
 * Forwards each call to a recursive mutex; trylock returns instead of waiting.
 */
#include "base/core/thread/FLock.h"

namespace Quillmark {

FLock::FLock(const char8*)
{
}

void FLock::lock()
{
    m_mutex.lock();
}

void FLock::unlock()
{
    m_mutex.unlock();
}

bool FLock::trylock()
{
    return m_mutex.try_lock();
}

} // namespace Quillmark
