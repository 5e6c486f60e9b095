#pragma once

#include "base/core/runtime/UpdateTables.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace Quillmark {

// How many times each change stands in the update handler's deferred queue (more than once
// only where a change kept back is queued again), found without walking the queue: an
// open-addressed table from (object, message) to that number. Its slots lie side by side, so
// a lookup touches one or two cache lines and nothing is allocated per change. A change
// leaves the table as it leaves the queue, so the table holds the queued changes alone and
// is rebuilt only to grow, never to sweep out changes long delivered. The queue's owner
// rebuilds it (clear, then add again), so that it grows in place without a copy of itself.
class QueuedChanges {
public:
    QueuedChanges();

    // Counts change once more in the queue; the table must have room (hasRoomFor).
    void add(const UpdateTables::DeferedChange& change);
    // Counts change in the queue unless it is counted already, with one search; answers
    // whether it was added. The table must have room (hasRoomFor).
    bool addIfAbsent(const UpdateTables::DeferedChange& change);
    // Counts change once less, forgetting it at none.
    void take(const UpdateTables::DeferedChange& change);
    // Forgets change, however often it stands in the queue.
    void remove(const UpdateTables::DeferedChange& change);
    // Whether count more changes may be added.
    bool hasRoomFor(std::size_t count) const { return !isOverfilled(m_used + count); }
    // The number of different changes counted.
    std::size_t size() const { return m_used; }
    // Forgets every change and makes room for count changes.
    void clear(std::size_t count);
    // Asks the processor to fetch the memory where change is looked up, ahead of the lookup.
    void prefetch(const UpdateTables::DeferedChange& change) const;

private:
    static constexpr std::size_t kFirstCapacity = 64;
    // Slots come in runs of 1 << kRunBits, each for the objects of one 256-byte block.
    static constexpr int kRunBits = 4;

    // A slot with a null object is free; an object's identity is never null.
    struct Slot {
        FUnknown* object = nullptr;
        int32 message = 0;
        uint32 count = 0;
    };

    std::size_t home(FUnknown* object, int32 message) const;
    // The slot holding change, or the free slot where the search for it ended.
    std::size_t indexOf(const UpdateTables::DeferedChange& change) const;
    // Counts change once in the free slot its search ended on.
    void fill(Slot& slot, const UpdateTables::DeferedChange& change);
    // Empties the slot at gap, which holds a change.
    void removeAt(std::size_t gap);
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

} // namespace Quillmark
