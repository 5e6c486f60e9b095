#pragma once

#include <cstddef>

namespace Quillmark {

// The memory of skin elements (UIElement's operator new and delete) and of their child lists
// (UIChildList). A skin's tree is tens of thousands of small objects made one after the
// other while a description is read and freed together with it. The blocks are cut in turn
// from a slab of kSlabBytes shared by the threads, so that a tree lies in its reading order in
// few pages; the slabs are cut from regions of 2 MiB that the system is asked to back with
// large pages. A slab whose blocks are all free again (on any thread) waits for the next read
// instead of its pages being faulted in again. The regions of the first kKeptSlabs slabs are
// kept (they go back when the process ends); a later region whose slabs are all empty stays
// mapped too, but the system may take its memory whenever it runs short.
// A block above kLargestPooled bytes comes from the heap directly, one of 64 KiB or more from
// pages of its own (a few of which are kept for the next blocks of their sizes), and every
// block in builds with the address sanitizer (so that it still sees use after free) from the
// heap.
//
// A slab counts its blocks in use, an atomic count shared by the threads. While a CutBatch
// lives on a thread, that thread's blocks are cut from the batch's slab without the store's
// lock and without a count per block; while a ReleaseBatch lives, the blocks given back on its
// thread are counted off their slab once per run of blocks of the same slab. Both are scopes
// on the stack of one thread (the reader of a description, the destruction of a tree); an
// inner batch of the same kind leaves the outer one in force.
class UIElementPool {
public:
    static constexpr size_t kSlabBytes = size_t(64) << 10;
    static constexpr size_t kLargestPooled = 1024;
    static constexpr size_t kKeptSlabs = 1024;

    // A block of at least size bytes, aligned as operator new aligns; null without memory.
    static void* take(size_t size) noexcept;
    // Gives back a block that take answered for the same size; null is ignored.
    static void give(void* block, size_t size) noexcept;

    class CutBatch {
    public:
        CutBatch() noexcept;
        CutBatch(const CutBatch&) = delete;
        CutBatch& operator=(const CutBatch&) = delete;
        // Hands the slab back to the store for further cutting, or lets go of it.
        ~CutBatch();

    private:
        friend class UIElementPool;

        // Inline in take while the slab has room.
        void* cut(size_t size) noexcept;
        // Lets go of the slab for one with room for size bytes; false without one.
        [[gnu::noinline]] bool moveToSlabWithRoom(size_t size) noexcept;
        void finishSlab() noexcept;

        bool m_outer = false;
        void* m_slab = nullptr;
        size_t m_next = 0;
        size_t m_blocks = 0;
    };

    class ReleaseBatch {
    public:
        ReleaseBatch() noexcept;
        ReleaseBatch(const ReleaseBatch&) = delete;
        ReleaseBatch& operator=(const ReleaseBatch&) = delete;
        ~ReleaseBatch();

    private:
        friend class UIElementPool;

        void release(void* slab) noexcept;
        void flush() noexcept;

        bool m_outer = false;
        void* m_slab = nullptr;
        size_t m_blocks = 0;
    };
};

} // namespace Quillmark
