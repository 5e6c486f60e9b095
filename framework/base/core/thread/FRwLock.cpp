/*
 * Records readers, the active writer and waiting writers under one mutex, with a condition
 * variable for each side. The mutex guards only this record and is free again while a caller holds
 * the lock.
 */
#include "base/core/thread/FRwLock.h"

#include <algorithm>

namespace Quillmark {

FRwLock::FRwLock(const char8*)
{
}

// Under m_mutex.
bool FRwLock::isHeldForReadingHere() const
{
    return std::find(m_readerThreads.begin(), m_readerThreads.end(), std::this_thread::get_id())
        != m_readerThreads.end();
}

void FRwLock::lockRead()
{
    std::unique_lock lock(m_mutex);
    // A nested read passes a waiting writer, which waits for this thread anyway.
    if (!isHeldForReadingHere())
        m_readersMayEnter.wait(lock, [this] { return !m_writing && m_waitingWriters == 0; });
    m_readerThreads.push_back(std::this_thread::get_id());
}

void FRwLock::unlockRead()
{
    std::lock_guard lock(m_mutex);
    auto held = std::find(m_readerThreads.begin(), m_readerThreads.end(), std::this_thread::get_id());
    if (held == m_readerThreads.end())
        return; // not held by this thread
    // Drops one entry only, so a thread that entered twice still holds the lock.
    m_readerThreads.erase(held);
    if (m_readerThreads.empty() && m_waitingWriters > 0)
        m_writerMayEnter.notify_one();
}

void FRwLock::lockWrite()
{
    std::unique_lock lock(m_mutex);
    // Counted before waiting, since this is what holds new readers back.
    ++m_waitingWriters;
    m_writerMayEnter.wait(lock, [this] { return !m_writing && m_readerThreads.empty(); });
    --m_waitingWriters;
    m_writing = true;
}

void FRwLock::unlockWrite()
{
    std::lock_guard lock(m_mutex);
    m_writing = false;
    // Readers are woken only when no writer waits; otherwise their condition would fail anyway.
    if (m_waitingWriters > 0)
        m_writerMayEnter.notify_one();
    else
        m_readersMayEnter.notify_all();
}

} // namespace Quillmark
