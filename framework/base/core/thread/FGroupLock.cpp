/*
 * Counts members atomically: fetch_add answering 0 marks the first, fetch_sub answering 1 the
 * last.
 */
#include "base/core/thread/FGroupLock.h"

namespace Quillmark {

FGroupLock::FGroupLock()
    : m_semaphore(1)
{
}

void FGroupLock::enterGroup()
{
    if (m_members.fetch_add(1) == 0)
        m_semaphore.wait(-1);
}

void FGroupLock::leaveGroup()
{
    if (m_members.fetch_sub(1) == 1)
        m_semaphore.signal(1);
}

} // namespace Quillmark
