#include "base/core/thread/FRwLock.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// The read locks the calling thread holds, once per entry.
thread_local std::vector<const FRwLock*> t_heldReadLocks;

bool holdsReadLock(const FRwLock* lock)
{
    return std::find(t_heldReadLocks.begin(), t_heldReadLocks.end(), lock) != t_heldReadLocks.end();
}

} // namespace

FRwLock::FRwLock(const char8*)
{
}

void FRwLock::lockRead()
{
    std::unique_lock lock(m_mutex);
    // A nested read passes a waiting writer, which waits for this thread anyway.
    if (!holdsReadLock(this))
        m_readersMayEnter.wait(lock, [this] { return !m_writing && m_waitingWriters == 0; });
    ++m_readers;
    t_heldReadLocks.push_back(this);
}

void FRwLock::unlockRead()
{
    std::lock_guard lock(m_mutex);
    auto held = std::find(t_heldReadLocks.begin(), t_heldReadLocks.end(), this);
    if (held == t_heldReadLocks.end())
        return; // not held by this thread
    t_heldReadLocks.erase(held);
    if (--m_readers == 0 && m_waitingWriters > 0)
        m_writerMayEnter.notify_one();
}

void FRwLock::lockWrite()
{
    std::unique_lock lock(m_mutex);
    ++m_waitingWriters;
    m_writerMayEnter.wait(lock, [this] { return !m_writing && m_readers == 0; });
    --m_waitingWriters;
    m_writing = true;
}

void FRwLock::unlockWrite()
{
    std::lock_guard lock(m_mutex);
    m_writing = false;
    if (m_waitingWriters > 0)
        m_writerMayEnter.notify_one();
    else
        m_readersMayEnter.notify_all();
}

} // namespace Quillmark
