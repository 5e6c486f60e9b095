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
// it is added, and collect takes every inbox at once and answers their changes by stamp: a
// change deferred after another that its thread has seen comes after it, as in one queue.
// The clock orders the threads' changes without a counter they would all write.
//
// The inbox locks also guard the handler's dependency records for reading: a thread reads
// them under its own inbox's lock (addIf), and whoever changes them holds every inbox lock
// (AllLocked).
class UpdateInboxes {
public:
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

    UpdateInboxes();

    // How many changes the calling thread has added, to the inboxes of any handler.
    static uint64 addedByThisThread();

    // Takes every change added and appends them to changes, in the order of their stamps.
    // Only one thread at a time may call it, and not with the inbox locks.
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
    // Where the merge of one chain of blocks stands.
    struct Cursor {
        const Block* block = nullptr;
        uint32 index = 0;
        // The stamp of the change it stands at.
        std::int64_t stamp = 0;

        const StampedChange& change() const { return block->changes[index]; }
        // Moves to the next change; false at the chain's end.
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
    // The chains of blocks taken from each inbox by the last collect, where the changes are
    // merged from; given back to the inbox's free chain at the next collect.
    alignas(64) Block* m_taken[kInboxCount] = {};
    // Whether a thread waits for the clock to pass each stamp (clockMayRepeat).
    const bool m_coarseClock;
};

} // namespace Quillmark
