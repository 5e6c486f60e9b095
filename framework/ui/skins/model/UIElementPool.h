#pragma once

#include <cstddef>

namespace Quillmark {

// The memory of skin elements (UIElement's operator new and delete). A skin's tree is
// tens of thousands of small objects made one after the other while a description is read
// and freed together with it. The elements are cut in turn from a slab of kSlabBytes shared
// by the threads, so that a tree lies in its reading order in few pages; a slab whose blocks
// are all free again (on any thread) waits for the next read, up to kKeptSlabs (they go back
// to the heap when the process ends), instead of the heap shrinking and faulting its pages in
// again.
// A block above kLargestPooled bytes, and every block in builds with the address sanitizer
// (so that it still sees use after free), comes from the heap directly.
class UIElementPool {
public:
    static constexpr size_t kSlabBytes = size_t(64) << 10;
    static constexpr size_t kLargestPooled = 1024;
    static constexpr size_t kKeptSlabs = 1024;

    // A block of at least size bytes, aligned as operator new aligns; null without memory.
    static void* take(size_t size) noexcept;
    // Gives back a block that take answered for the same size; null is ignored.
    static void give(void* block, size_t size) noexcept;
};

} // namespace Quillmark
