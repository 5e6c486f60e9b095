#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The module's memory allocator for code that holds only interfaces. Every block is a C
// heap block: one may be freed here or with the C heap's free, whichever the holder has.
// The class id that hands out the allocator is this interface's id.
class IMemoryAllocator : public FUnknown {
public:
    static constexpr FUID iid { 0x306627A6, 0x94D04879, 0x828E0215, 0x647EA9A3 };

    // A new block of size bytes. When the heap is exhausted, the new-handler is asked;
    // without one std::bad_alloc is thrown.
    virtual void* allocate(uint32 size) = 0;
    // The resized block, possibly moved; null when it fails, the old block then kept.
    virtual void* reallocate(void* block, uint32 size) = 0;
    // A null block is ignored.
    virtual void free(void* block) = 0;

protected:
    ~IMemoryAllocator() = default;
};

} // namespace Quillmark
