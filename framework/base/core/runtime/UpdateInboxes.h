#pragma once

#include "base/core/runtime/UpdateTables.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Quillmark {

// Changes deferred by any thread, gathered apart from the update handler's lock. Each thread
// appends to one of a few inboxes under that inbox's own lock, so threads deferring changes
// side by side do not wait for each other. Each change is numbered as it is added, and
// collect takes every inbox at once and answers their changes by number: a change deferred
// after another that its thread has seen comes after it, as in one queue.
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
        std::lock_guard guard(inbox.lock);
        if (!accept())
            return false;
        if (!inbox.last || inbox.last->count == Block::kCapacity)
            appendBlock(inbox);
        inbox.last->changes[inbox.last->count++] = { change.object, change.message, takeNumber(inbox) };
        inbox.filled.store(true, std::memory_order_relaxed);
        return true;
    }

    // Whether the calling thread's inbox holds changes, as this thread last left it.
    bool ownInboxFilled() { return ownInbox().filled.load(std::memory_order_relaxed); }

    // Takes every change added and appends them to changes, in the order of their numbers.
    // Only one thread at a time may call it, and not with the inbox locks.
    void collect(ChangeQueue<UpdateTables::DeferedChange>& changes);

private:
    static constexpr int32 kInboxCount = 8;

    // A change and its number, in 16 bytes: fresh memory is dear, and an inbox may hold many.
    // Numbers count round through 32 bits; the changes collected at once are far fewer than
    // 2^31, so the difference of two numbers tells which was given first (precedes).
    struct NumberedChange {
        FUnknown* object = nullptr;
        int32 message = 0;
        uint32 number = 0;
    };
    static bool precedes(uint32 number, uint32 other) { return static_cast<int32>(number - other) < 0; }

    // Changes are kept in blocks of a fixed size, chained in the order they were filled.
    // Blocks are never given back to the allocator: an inbox reuses the blocks collected
    // from it, so a steady flow of changes touches no fresh memory and copies nothing as an
    // inbox grows.
    struct Block {
        static constexpr uint32 kCapacity = 255;
        Block* next = nullptr;
        uint32 count = 0;
        NumberedChange changes[kCapacity];
    };
    // Where the merge of one chain of blocks stands.
    struct Cursor {
        const Block* block = nullptr;
        uint32 index = 0;

        const NumberedChange& change() const { return block->changes[index]; }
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
        std::atomic<bool> filled { false };
        // The last number the inbox took from m_numbers, when hasNumber.
        uint64 lastNumber = 0;
        bool hasNumber = false;
        // Every block of the inbox, wherever it is chained.
        std::vector<std::unique_ptr<Block>> blocks;
    };

    // The inbox of the calling thread: threads take the inboxes in turn as they first defer.
    Inbox& ownInbox();
    // With the inbox's lock held: the number of a change added to it.
    uint32 takeNumber(Inbox& inbox);
    // With the inbox's lock held: chains an empty block at the end of its changes.
    static void appendBlock(Inbox& inbox);

    Inbox m_inboxes[kInboxCount];
    alignas(64) std::atomic<uint64> m_numbers { 0 };
    // The chains of blocks taken from each inbox by the last collect, where the changes are
    // merged from; given back to the inbox's free chain at the next collect.
    alignas(64) Block* m_taken[kInboxCount] = {};
};

} // namespace Quillmark
