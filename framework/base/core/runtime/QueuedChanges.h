#pragma once

#include "base/core/runtime/UpdateTables.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace Quillmark {

// Where each change last stood in the update handler's deferred queue, found without
// walking the queue: an open-addressed table from (object, message) to the queue position
// the change was last queued at. Its slots lie side by side, so a lookup touches one or two
// cache lines and nothing is allocated per change. A change taken from the queue is not
// looked up: its slot stays and goes stale, and the queue's owner, which knows the queue,
// tells whether a position still holds the change. Stale slots are swept out as the queue's
// owner rebuilds the table (clear, then place the queued changes again) when it runs full,
// so that it grows in place without a copy of itself.
class QueuedChanges {
public:
    QueuedChanges();

    // Whether standsAt answers true for the position change was last recorded at.
    template<class StandsAt>
    bool stands(const UpdateTables::DeferedChange& change, StandsAt standsAt) const
    {
        const Slot& slot = m_slots[indexOf(change)];
        return slot.object && standsAt(slot.position);
    }
    // Records that change stands at position, its latest place in the queue. The table must
    // have room (hasRoomFor).
    void place(const UpdateTables::DeferedChange& change, uint32 position);
    // Records that change stands at position unless standsAt answers true for the position
    // it was last recorded at, with one search; answers whether it was recorded. The table
    // must have room (hasRoomFor).
    template<class StandsAt>
    bool addIfAbsent(const UpdateTables::DeferedChange& change, uint32 position, StandsAt standsAt)
    {
        Slot& slot = m_slots[indexOf(change)];
        if (!slot.object) {
            fill(slot, change, position);
            return true;
        }
        if (standsAt(slot.position))
            return false;
        slot.position = position;
        return true;
    }
    // Whether count more changes may be added.
    bool hasRoomFor(std::size_t count) const { return !isOverfilled(m_used + count); }
    // Forgets every change and makes room for count changes.
    void clear(std::size_t count);
    // Asks the processor to fetch the memory where change is looked up, ahead of the lookup.
    void prefetch(const UpdateTables::DeferedChange& change) const;

private:
    static constexpr std::size_t kFirstCapacity = 64;

    // A slot with a null object is free; an object's identity is never null.
    struct Slot {
        FUnknown* object = nullptr;
        int32 message = 0;
        uint32 position = 0;
    };

    std::size_t home(FUnknown* object, int32 message) const;
    // The slot holding change, or the free slot where the search for it ended.
    std::size_t indexOf(const UpdateTables::DeferedChange& change) const;
    // Records change in the free slot its search ended on.
    void fill(Slot& slot, const UpdateTables::DeferedChange& change, uint32 position);
    // Whether a table of used slots is too full for searches to stay short.
    bool isOverfilled(std::size_t used) const;

    // Owned through malloc, so that realloc may grow a large table by moving its pages
    // rather than copying them: only the added part of the table is fresh memory.
    struct FreeSlots {
        void operator()(Slot* slots) const { std::free(slots); }
    };

    std::unique_ptr<Slot[], FreeSlots> m_slots;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    // 64 less the number of bits of a slot index.
    int m_shift = 64;
};

// Which small messages of each object stand in the update handler's deferred queue, a bit
// each in a record per object. The messages objects send are small codes, and the objects
// with queued changes are few beside their changes, so the records stay in the caches where
// a table of the changes would not. The queue's owner sets a change's bit as it queues the
// change and clears it as the change leaves the queue; records left without bits are dropped
// as the table grows.
class QueuedMessages {
public:
    static constexpr int32 kMessageCount = 128;

    QueuedMessages();

    static bool isSmall(int32 message) { return static_cast<uint32>(message) < kMessageCount; }
    // Sets the bit of change, whose message is small; false when it was set already.
    bool insert(const UpdateTables::DeferedChange& change);
    // Clears the bit of change, whose message is small and whose bit is set.
    void erase(const UpdateTables::DeferedChange& change);
    // Asks the processor to fetch the memory where the record of object is looked up.
    void prefetch(FUnknown* object) const;

private:
    static constexpr std::size_t kFirstCapacity = 64;

    // A record with a null object is free; an object's identity is never null.
    struct Record {
        FUnknown* object = nullptr;
        uint64 bits[kMessageCount / 64] = {};
    };

    // The word and the bit of a small message in a record's bits. A small message is never
    // negative, so it is split unsigned, which spares the sign's fix-up of a signed division.
    static uint32 wordOf(int32 message) { return static_cast<uint32>(message) / 64; }
    static uint64 bitOf(int32 message) { return uint64(1) << (static_cast<uint32>(message) % 64); }
    std::size_t home(FUnknown* object) const;
    // The record of object, or the free one where the search for it ended.
    Record& find(FUnknown* object) const;
    // Moves the records with bits set into a table of at least one and a half times their
    // number.
    void grow();

    std::unique_ptr<Record[]> m_records;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    // 64 less the number of bits of a record index.
    int m_shift = 64;
};

} // namespace Quillmark
