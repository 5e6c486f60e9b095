#include "base/core/runtime/UpdateInboxes.h"

#include "platform/loop/SystemClock.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace Quillmark {

UpdateInboxes::UpdateInboxes()
    : m_coarseClock(clockMayRepeat())
{
}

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

namespace {

// The changes the calling thread has added, to the inboxes of any handler.
thread_local uint64 addedChanges = 0;

} // namespace

UpdateInboxes::Inbox& UpdateInboxes::ownInbox()
{
    static std::atomic<uint32> nextThread { 0 };
    thread_local const uint32 thread = nextThread.fetch_add(1, std::memory_order_relaxed);
    return m_inboxes[thread % kInboxCount];
}

uint64 UpdateInboxes::addedByThisThread()
{
    return addedChanges;
}

// The monotonic clock never reads less on a thread that has seen what another did after its
// reading, so a change stamped after one its thread has seen has no lower stamp; as the
// thread that stamped a change waits until the clock reads past its stamp (passStamp), the
// later stamp is higher. Stamps are read under the inbox's lock, so each inbox holds its
// changes in the order of their stamps, and changes of one stamp in different inboxes were
// deferred side by side, in no order. A stamp counts the nanoseconds since a fixed start in
// 64 bits, so it never wraps round.
std::int64_t UpdateInboxes::append(Inbox& inbox, const UpdateTables::DeferedChange& change)
{
    std::int64_t stamp = platform::monotonicNanoseconds();
    Block* block = inbox.last;
    if (!block || block->count == Block::kCapacity || uint64(stamp - block->base) > kMaxOffset)
        block = &appendBlock(inbox, stamp);
    block->changes[block->count++]
        = { change.object, change.message, uint32(stamp - block->base), change.framework };
    if (!inbox.filled.load(std::memory_order_relaxed))
        inbox.filled.store(true, std::memory_order_relaxed);
    ++addedChanges;
    return stamp;
}

void UpdateInboxes::passStamp(std::int64_t stamp)
{
    while (platform::monotonicNanoseconds() <= stamp) {
    }
}

// A thread that sees a change of another thread begins its reading of the clock after the
// other's reading for that change has ended, so the two readings lie further apart than two
// readings one after another on one thread. When these never read the same value, neither
// do those: a stamp is then already below every stamp read after its thread has been seen,
// and no wait is needed. The clock is asked once per process, a few hundred times.
bool UpdateInboxes::clockMayRepeat()
{
    static const bool mayRepeat = [] {
        constexpr int32 kReadings = 256;
        std::int64_t last = platform::monotonicNanoseconds();
        for (int32 i = 0; i < kReadings; ++i) {
            std::int64_t now = platform::monotonicNanoseconds();
            if (now <= last)
                return true;
            last = now;
        }
        return false;
    }();
    return mayRepeat;
}

UpdateInboxes::Block& UpdateInboxes::appendBlock(Inbox& inbox, std::int64_t stamp)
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
    block->base = stamp;
    (inbox.last ? inbox.last->next : inbox.first) = block;
    inbox.last = block;
    return *block;
}

bool UpdateInboxes::Taken::advance()
{
    if (++index < first->count)
        return true;
    Block* done = first;
    first = first->next;
    index = 0;
    done->next = merged;
    merged = done;
    if (first)
        return true;
    last = nullptr;
    return false;
}

void UpdateInboxes::take(Inbox& inbox, Taken& taken)
{
    for (Block* block = taken.merged; block;) {
        Block* next = block->next;
        block->next = inbox.free;
        inbox.free = block;
        block = next;
    }
    taken.merged = nullptr;
    inbox.filled.store(false, std::memory_order_relaxed);
    if (!inbox.first)
        return;
    (taken.last ? taken.last->next : taken.first) = inbox.first;
    taken.last = inbox.last;
    inbox.first = nullptr;
    inbox.last = nullptr;
}

// The inboxes are taken one after another, each lock held only for its own, so that a thread
// that waits for one waits for no other. The cutoff is read before the first lock: a change
// stamped before it was added under its inbox's lock before the collector took that lock,
// and one added after the collector gave a lock back is stamped no lower than the cutoff. So
// the changes merged are those stamped before the cutoff, and every change left for a later
// call, in an inbox or taken, is stamped after them or side by side with them, never before.
// A change added before this call began marks its inbox filled before it, so while no inbox
// is and nothing taken is waiting, the locks, whose lines the deferring threads keep, are left
// alone.
void UpdateInboxes::collect(ChangeQueue<UpdateTables::DeferedChange>& changes)
{
    if (std::none_of(std::begin(m_inboxes), std::end(m_inboxes),
            [](const Inbox& inbox) { return inbox.filled.load(std::memory_order_relaxed); })
        && std::none_of(std::begin(m_taken), std::end(m_taken), [](const Taken& taken) { return taken.first; }))
        return;
    std::int64_t cutoff = platform::monotonicNanoseconds();
    for (int32 i = 0; i < kInboxCount; ++i) {
        std::lock_guard guard(m_inboxes[i].lock);
        take(m_inboxes[i], m_taken[i]);
    }
    merge(changes, cutoff);
}

void UpdateInboxes::merge(ChangeQueue<UpdateTables::DeferedChange>& changes, std::int64_t cutoff)
{
    // The inboxes with changes left, and the stamp of the change each stands at.
    Taken* active[kInboxCount];
    std::int64_t stamps[kInboxCount];
    int32 activeCount = 0;
    std::size_t total = 0;
    for (Taken& taken : m_taken) {
        if (!taken.first)
            continue;
        active[activeCount] = &taken;
        stamps[activeCount++] = taken.stamp();
        for (const Block* block = taken.first; block; block = block->next)
            total += block->count;
    }
    // Room for all at once: fresh memory is dear, and growing by steps touches more of it.
    if (changes.capacity() - changes.size() < total)
        changes.reserve(std::max(changes.size() + total, 2 * changes.capacity()));
    while (activeCount > 0) {
        // The inbox with the lowest next stamp gives its changes up to the next stamp of any
        // other or the cutoff (bound).
        int32 lowest = 0;
        std::int64_t bound = cutoff;
        for (int32 a = 1; a < activeCount; ++a) {
            if (stamps[a] < stamps[lowest]) {
                bound = std::min(bound, stamps[lowest]);
                lowest = a;
            } else {
                bound = std::min(bound, stamps[a]);
            }
        }
        if (stamps[lowest] >= cutoff)
            return;
        Taken& taken = *active[lowest];
        bool more;
        do {
            const StampedChange& change = taken.first->changes[taken.index];
            changes.push_back({ change.object, change.message, false, bool(change.framework) });
            more = taken.advance();
        } while (more && (stamps[lowest] = taken.stamp()) < bound);
        if (!more) {
            --activeCount;
            active[lowest] = active[activeCount];
            stamps[lowest] = stamps[activeCount];
        }
    }
}

} // namespace Quillmark
