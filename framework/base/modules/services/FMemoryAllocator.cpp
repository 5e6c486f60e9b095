#include "base/modules/services/FMemoryAllocator.h"

#include "base/core/object/MetaClass.h"

#include <cstdlib>
#include <new>

namespace Quillmark {

namespace {

FUnknown* createAllocator()
{
    FMemoryAllocator& allocator = FMemoryAllocator::instance();
    allocator.addRef();
    return &allocator;
}

MetaClass allocatorRecord { nullptr, createAllocator, &IMemoryAllocator::iid };

} // namespace

FMemoryAllocator& FMemoryAllocator::instance()
{
    static FMemoryAllocator allocator;
    return allocator;
}

tresult FMemoryAllocator::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMemoryAllocator>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

void* FMemoryAllocator::allocate(uint32 size)
{
    // malloc may answer null for 0 bytes, which would read as exhaustion.
    size_t bytes = size ? size : 1;
    for (;;) {
        if (void* block = std::malloc(bytes))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* FMemoryAllocator::reallocate(void* block, uint32 size)
{
    // realloc to 0 bytes may free the block and answer null, which the caller takes for a
    // failure that kept it: a block of 1 byte is asked instead.
    return std::realloc(block, size ? size : 1);
}

void FMemoryAllocator::free(void* block)
{
    std::free(block);
}

} // namespace Quillmark
