#include "base/core/runtime/UpdateInboxes.h"

#include <algorithm>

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

void UpdateInboxes::collect(std::vector<UpdateTables::DeferedChange>& changes)
{
    // Every change added before the locks were all taken is taken, and every change added
    // later gets a higher number, so merging the inboxes by number keeps the order. The
    // merge runs after the locks are given back, so that threads go on deferring meanwhile.
    {
        AllLocked inboxes(*this);
        for (int32 i = 0; i < kInboxCount; ++i) {
            m_taken[i].clear();
            m_taken[i].swap(m_inboxes[i].changes);
            m_inboxes[i].filled.store(false, std::memory_order_relaxed);
        }
    }
    // The inboxes with changes left, and where each one's next change is.
    int32 active[kInboxCount];
    std::size_t next[kInboxCount] = {};
    int32 activeCount = 0;
    std::size_t total = 0;
    for (int32 i = 0; i < kInboxCount; ++i) {
        if (!m_taken[i].empty())
            active[activeCount++] = i;
        total += m_taken[i].size();
    }
    // Room for all at once: fresh memory is dear, and growing by steps touches more of it.
    if (changes.capacity() - changes.size() < total)
        changes.reserve(std::max(changes.size() + total, 2 * changes.capacity()));
    auto nextNumber = [&](int32 a) { return m_taken[active[a]][next[active[a]]].number; };
    while (activeCount > 0) {
        // The inbox with the lowest next number gives its changes up to the next number of
        // any other (runnerUp).
        int32 lowest = 0;
        for (int32 a = 1; a < activeCount; ++a) {
            if (precedes(nextNumber(a), nextNumber(lowest)))
                lowest = a;
        }
        int32 runnerUp = -1;
        for (int32 a = 0; a < activeCount; ++a) {
            if (a != lowest && (runnerUp < 0 || precedes(nextNumber(a), nextNumber(runnerUp))))
                runnerUp = a;
        }
        const std::vector<NumberedChange>& taken = m_taken[active[lowest]];
        std::size_t& n = next[active[lowest]];
        do {
            changes.push_back({ taken[n].object, taken[n].message });
            ++n;
        } while (n < taken.size() && (runnerUp < 0 || precedes(taken[n].number, nextNumber(runnerUp))));
        if (n == taken.size())
            active[lowest] = active[--activeCount];
    }
}

} // namespace Quillmark
