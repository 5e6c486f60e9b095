#pragma once

#include "base/core/runtime/UpdateTables.h"

#include <cstddef>
#include <vector>

namespace Quillmark {

// Where in the update handler's deferred queue each change was last put, found without
// walking the queue: an open-addressed table from (object, message) to a position that
// counts every change ever queued. Its slots lie side by side, so a lookup touches one or
// two cache lines and nothing is allocated per change. Changes taken from the queue's
// front are not looked up: their positions fall behind the front, and the table drops
// them when it is full and rebuilt, to a size that its live changes need.
class QueuedChanges {
public:
    QueuedChanges();

    // The position of change, or null when it has none.
    uint64* find(const UpdateTables::DeferedChange& change);
    // front is the position of the queue's front: changes behind it are gone.
    void set(const UpdateTables::DeferedChange& change, uint64 position, uint64 front);
    void remove(const UpdateTables::DeferedChange& change);
    // Makes room for count more changes, so that set rebuilds nothing until they are in.
    void reserve(std::size_t count, uint64 front);
    // Asks the processor to fetch the memory where change is looked up, ahead of find.
    void prefetch(const UpdateTables::DeferedChange& change) const;

private:
    static constexpr std::size_t kFirstCapacity = 64;
    // Slots come in runs of 1 << kRunBits, each for the objects of one 256-byte block.
    static constexpr int kRunBits = 4;

    // A slot with a null object is free; an object's identity is never null.
    struct Slot {
        FUnknown* object = nullptr;
        int32 message = 0;
        uint64 position = 0;
    };

    std::size_t home(FUnknown* object, int32 message) const;
    // The slot holding change, or the free slot where the search for it ended.
    std::size_t indexOf(const UpdateTables::DeferedChange& change) const;
    // Keeps only the changes at or after front, with room for count more, in a table filled
    // to three eighths at most.
    void rebuild(uint64 front, std::size_t count);

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    // Where rebuild keeps the live changes meanwhile; kept to reuse its memory.
    std::vector<Slot> m_live;
    // 64 less the number of bits of a slot index.
    int m_shift = 64;
};

} // namespace Quillmark
