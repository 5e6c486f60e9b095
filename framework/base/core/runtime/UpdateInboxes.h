#pragma once

#include "base/core/runtime/UpdateTables.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Quillmark {

// Changes deferred by any thread, gathered apart from the update handler's lock. Each thread
// appends to one of a few inboxes under that inbox's own lock, so threads deferring changes
// side by side do not wait for each other. Each change is stamped with the monotonic clock as
// it is added, and collect takes the inboxes one after another and answers the changes stamped
// before it began, by stamp: a change deferred after another that its thread has seen comes
// after it, as in one queue. The clock orders the threads' changes without a counter they
// would all write. A clock that reads a new value at every reading stamps each change with
// one reading; a coarser one is read again after each change until it has passed the stamp.
//
// The inbox locks also guard the handler's dependency records for reading: a thread reads
// them under its own inbox's lock (addIf), and whoever changes them holds every inbox lock
// (AllLocked).
class UpdateInboxes {
public:
    UpdateInboxes();

    // Holds every inbox lock, taken in one order.
    class AllLocked {
    public:
        explicit AllLocked(UpdateInboxes& inboxes);
        ~AllLocked();
        AllLocked(const AllLocked&) = delete;
        AllLocked& operator=(const AllLocked&) = delete;

    private:
        UpdateInboxes& m_inboxes;
    };

    // Under the calling thread's inbox lock, appends change there when accept answers true.
    // Answers accept's answer.
    template<class Accept>
    bool addIf(const UpdateTables::DeferedChange& change, Accept accept)
    {
        Inbox& inbox = ownInbox();
        std::int64_t stamp;
        {
            std::lock_guard guard(inbox.lock);
            if (!accept())
                return false;
            stamp = append(inbox, change);
        }
        if (m_coarseClock)
            passStamp(stamp);
        return true;
    }

    // How many changes the calling thread has added, to the inboxes of any handler.
    static uint64 addedByThisThread();

    // Takes every change stamped before the call and appends them to changes, in the order
    // of their stamps; a change stamped since is taken by a later call. Only one thread at a
    // time may call it, and not with the inbox locks.
    void collect(ChangeQueue<UpdateTables::DeferedChange>& changes);

private:
    static constexpr int32 kInboxCount = 8;

    // A change and its stamp, in 16 bytes: fresh memory is dear, and an inbox may hold many.
    // The stamp is kept as its distance from the stamp its block began with, beside whether
    // the object is a framework object.
    struct StampedChange {
        FUnknown* object = nullptr;
        int32 message = 0;
        uint32 offset : 31 = 0;
        uint32 framework : 1 = 0;
    };
    static constexpr uint32 kMaxOffset = (uint32(1) << 31) - 1;

    // Changes are kept in blocks of a fixed size, chained in the order they were filled; a
    // block takes the changes stamped no more than kMaxOffset nanoseconds after its first.
    // Blocks are never given back to the allocator: an inbox reuses the blocks collected from
    // it, so a steady flow of changes touches no fresh memory and copies nothing as an inbox
    // grows.
    struct Block {
        static constexpr uint32 kCapacity = 254;
        Block* next = nullptr;
        uint32 count = 0;
        std::int64_t base = 0;
        StampedChange changes[kCapacity];
    };
    // The changes taken from one inbox and not merged yet: a chain of blocks, whose merge
    // stands at index in the first; and the blocks merged, which go back to the inbox's free
    // chain at the next collect.
    struct Taken {
        Block* first = nullptr;
        Block* last = nullptr;
        uint32 index = 0;
        Block* merged = nullptr;

        std::int64_t stamp() const { return first->base + first->changes[index].offset; }
        // Moves past the change it stands at; false when no change is left.
        bool advance();
    };

    // Apart on a cache line each, so that threads using neighbouring inboxes do not slow
    // each other down.
    struct alignas(64) Inbox {
        std::mutex lock;
        // The chain of blocks holding the inbox's changes, null when there are none.
        Block* first = nullptr;
        Block* last = nullptr;
        // The chain of blocks free for the inbox to fill.
        Block* free = nullptr;
        // Every block of the inbox, wherever it is chained.
        std::vector<std::unique_ptr<Block>> blocks;
        // Whether the inbox holds changes. On a line of its own, written only as it turns
        // true: the collector's look at it leaves the lock's line with the deferring thread.
        alignas(64) std::atomic<bool> filled { false };
    };

    // The inbox of the calling thread: threads take the inboxes in turn as they first defer.
    Inbox& ownInbox();
    // With the inbox's lock held: stamps change and appends it; answers the stamp.
    static std::int64_t append(Inbox& inbox, const UpdateTables::DeferedChange& change);
    // With the inbox's lock held: chains an empty block beginning at stamp at the end of its
    // changes.
    static Block& appendBlock(Inbox& inbox, std::int64_t stamp);
    // After the lock is given back: waits until the clock reads past stamp.
    static void passStamp(std::int64_t stamp);
    // Whether two readings of the clock one after another may read the same value.
    static bool clockMayRepeat();

    Inbox m_inboxes[kInboxCount];
    // With the inbox's lock held: moves its changes to taken and gives it back the blocks
    // taken has merged.
    static void take(Inbox& inbox, Taken& taken);
    // Appends the changes taken from the inboxes that are stamped before cutoff to changes,
    // in the order of their stamps; the others stay taken.
    void merge(ChangeQueue<UpdateTables::DeferedChange>& changes, std::int64_t cutoff);

    // What collect took from each inbox, where the changes are merged from.
    alignas(64) Taken m_taken[kInboxCount];
    // Whether a thread waits for the clock to pass each stamp (clockMayRepeat).
    const bool m_coarseClock;
};

} // namespace Quillmark
