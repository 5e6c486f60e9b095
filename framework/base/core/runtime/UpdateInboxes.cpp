#include "base/core/runtime/UpdateInboxes.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

// Bumping the shared counter for every change makes the deferring threads fight over its
// cache line, so an inbox whose number is still the last one given numbers its next changes
// alike, which only reads the counter: no other inbox holds a change of that number, and a
// thread that has seen one of these changes reads the counter past it (as the counter reads
// past any number given before), so its own next change gets a higher number.
// The counter runs in 64 bits so that it never reads the same after wrapping round; a change
// keeps the low 32 bits, which order it among the changes of one collect.
uint32 UpdateInboxes::takeNumber(Inbox& inbox)
{
    if (inbox.hasNumber && m_numbers.load(std::memory_order_relaxed) == inbox.lastNumber + 1)
        return uint32(inbox.lastNumber);
    inbox.lastNumber = m_numbers.fetch_add(1, std::memory_order_relaxed);
    inbox.hasNumber = true;
    return uint32(inbox.lastNumber);
}

void UpdateInboxes::appendBlock(Inbox& inbox)
{
    Block* block = inbox.free;
    if (block) {
        inbox.free = block->next;
    } else {
        inbox.blocks.push_back(std::make_unique<Block>());
        block = inbox.blocks.back().get();
    }
    block->next = nullptr;
    block->count = 0;
    (inbox.last ? inbox.last->next : inbox.first) = block;
    inbox.last = block;
}

bool UpdateInboxes::Cursor::advance()
{
    if (++index < block->count)
        return true;
    block = block->next;
    index = 0;
    return block != nullptr;
}

void UpdateInboxes::collect(ChangeQueue<UpdateTables::DeferedChange>& changes)
{
    // Every change added before the locks were all taken is taken, and every change added
    // later gets a higher number, so merging the inboxes by number keeps the order. The
    // merge runs after the locks are given back, so that threads go on deferring meanwhile.
    // A change added before this call began marks its inbox filled before it, so while no
    // inbox is, the locks, whose lines the deferring threads keep, are left alone.
    if (std::none_of(std::begin(m_inboxes), std::end(m_inboxes), [](const Inbox& inbox) {
            return inbox.filled.load(std::memory_order_relaxed);
        }))
        return;
    {
        AllLocked inboxes(*this);
        for (int32 i = 0; i < kInboxCount; ++i) {
            Inbox& inbox = m_inboxes[i];
            for (Block* block = m_taken[i]; block;) {
                Block* next = block->next;
                block->next = inbox.free;
                inbox.free = block;
                block = next;
            }
            m_taken[i] = std::exchange(inbox.first, nullptr);
            inbox.last = nullptr;
            inbox.filled.store(false, std::memory_order_relaxed);
        }
    }
    // The inboxes with changes left, and where the merge stands in each.
    Cursor active[kInboxCount];
    int32 activeCount = 0;
    std::size_t total = 0;
    for (const Block* chain : m_taken) {
        if (chain)
            active[activeCount++] = { chain, 0 };
        for (const Block* block = chain; block; block = block->next)
            total += block->count;
    }
    // Room for all at once: fresh memory is dear, and growing by steps touches more of it.
    if (changes.capacity() - changes.size() < total)
        changes.reserve(std::max(changes.size() + total, 2 * changes.capacity()));
    auto nextNumber = [&](int32 a) { return active[a].change().number; };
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
        Cursor& cursor = active[lowest];
        bool more;
        do {
            changes.push_back({ cursor.change().object, cursor.change().message });
            more = cursor.advance();
        } while (more && (runnerUp < 0 || precedes(cursor.change().number, nextNumber(runnerUp))));
        if (!more)
            active[lowest] = active[--activeCount];
    }
}

} // namespace Quillmark
