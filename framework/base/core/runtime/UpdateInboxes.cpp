#include "base/core/runtime/UpdateInboxes.h"

namespace Quillmark {

UpdateInboxes::AllLocked::AllLocked(UpdateInboxes& inboxes)
    : m_inboxes(inboxes)
{
    for (Inbox& inbox : m_inboxes.m_inboxes)
        inbox.lock.lock();
}

UpdateInboxes::AllLocked::~AllLocked()
{
    for (Inbox& inbox : m_inboxes.m_inboxes)
        inbox.lock.unlock();
}

UpdateInboxes::Inbox& UpdateInboxes::ownInbox()
{
    static std::atomic<uint32> nextThread { 0 };
    thread_local const uint32 thread = nextThread.fetch_add(1, std::memory_order_relaxed);
    return m_inboxes[thread % kInboxCount];
}

const std::vector<UpdateTables::DeferedChange>& UpdateInboxes::collect()
{
    m_collected.clear();
    // Every change added before the locks were all taken is here, and every change added
    // later gets a higher number, so merging the inboxes by number keeps the order.
    int32 filled = 0;
    for (int32 i = 0; i < kInboxCount; ++i) {
        m_taken[i].clear();
        m_taken[i].swap(m_inboxes[i].changes);
        m_inboxes[i].filled.store(false, std::memory_order_relaxed);
        if (!m_taken[i].empty())
            ++filled;
    }
    if (filled <= 1) {
        for (const std::vector<NumberedChange>& taken : m_taken) {
            for (const NumberedChange& numbered : taken)
                m_collected.push_back(numbered.change);
        }
        return m_collected;
    }
    std::size_t next[kInboxCount] = {};
    for (;;) {
        int32 first = -1;
        for (int32 i = 0; i < kInboxCount; ++i) {
            if (next[i] < m_taken[i].size()
                && (first < 0 || m_taken[i][next[i]].number < m_taken[first][next[first]].number))
                first = i;
        }
        if (first < 0)
            return m_collected;
        m_collected.push_back(m_taken[first][next[first]++].change);
    }
}

} // namespace Quillmark
