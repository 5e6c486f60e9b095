#pragma once

#include "base/core/geometry/Rect.h"
#include "extension/rfb/RowCover.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace Quillmark::RFB {

// The memory that regions keep for reuse, one store for the process, shared by its threads
// under a lock: the large blocks of rectangles that regions gave back, for the next region
// that needs about as much room, and the buffers that sweeps and band walks build in, lent
// to one operation at a time. Regions of thousands of rectangles made and dropped one after
// another would otherwise take their memory from the system and hand it back each time, at
// the cost of a page fault for each page. A few blocks are kept; smaller ones are the
// allocator's own business. Nothing is kept per thread, so that no thread's end has work
// to do in the module. The store is a static of the module: regions end before it does.
class URegionRooms {
public:
    // The buffers of one operation.
    struct Work {
        std::vector<Rect> walk;
        std::vector<Rect> byTop;
        RowCover cover;
    };

    // A set of buffers, lent for the lease's life.
    class WorkLease {
    public:
        WorkLease();
        ~WorkLease();
        WorkLease(const WorkLease&) = delete;
        WorkLease& operator=(const WorkLease&) = delete;

        Work& operator*() const { return *m_work; }
        Work* operator->() const { return m_work.get(); }

    private:
        std::unique_ptr<Work> m_work;
    };

    static URegionRooms& shared();

    // A kept block of at least n and at most 2n slots, and its size in size; null when none
    // is kept.
    std::unique_ptr<Rect[]> take(int32 n, int32& size);
    // Keeps the block of size slots, or frees it when it is small or smaller than every
    // block kept.
    void give(std::unique_ptr<Rect[]> block, int32 size);

private:
    static constexpr int32 kSmallestKept = 1024;
    static constexpr size_t kKept = 4;

    struct Room {
        std::unique_ptr<Rect[]> block;
        int32 size = 0;
    };

    std::mutex m_lock;
    std::array<Room, kKept> m_rooms;
    // The sets of buffers not lent out.
    std::vector<std::unique_ptr<Work>> m_idle;
};

} // namespace Quillmark::RFB
