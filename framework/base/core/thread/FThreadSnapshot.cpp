/*
 * Tells which threads have appeared since a baseline. take stores the process's thread ids,
 * recordNewThreads appends ids missing from them, and openNewThread hands out a recorded id while
 * its thread is still in the process.
 */
#include "base/core/thread/FThreadSnapshot.h"

#include "platform/process/Process.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

void FThreadSnapshot::take()
{
    std::vector<platform::ThreadId> threads = platform::processThreadIds();
    if (threads.empty()) {
        // No index is below -1 and contains wants a count above 0, so both treat this as an empty
        // list.
        m_count = -1;
        return;
    }
    m_count = std::min<int32>(static_cast<int32>(threads.size()), kMaxThreads);
    std::copy_n(threads.begin(), m_count, m_threads);
}

void FThreadSnapshot::recordNewThreads()
{
    for (platform::ThreadId thread : platform::processThreadIds()) {
        // Tested before each id, so the write below stays inside the array.
        if (m_newCount == kMaxNewThreads)
            return;
        bool recorded = std::find(m_newThreads, m_newThreads + m_newCount, thread) != m_newThreads + m_newCount;
        if (!contains(thread) && !recorded)
            m_newThreads[m_newCount++] = thread;
    }
}

platform::ThreadId FThreadSnapshot::openNewThread(int32 index) const
{
    if (index < 0 || index >= m_newCount)
        return 0;
    platform::ThreadId thread = m_newThreads[index];
    return platform::isProcessThread(thread) ? thread : 0;
}

platform::ThreadId FThreadSnapshot::getThread(int32 index) const
{
    if (index < 0 || index >= m_count)
        return 0;
    return m_threads[index];
}

bool FThreadSnapshot::contains(platform::ThreadId thread) const
{
    return m_count > 0 && std::find(m_threads, m_threads + m_count, thread) != m_threads + m_count;
}

} // namespace Quillmark
