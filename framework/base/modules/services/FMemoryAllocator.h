#pragma once

#include "base/modules/services/IMemoryAllocator.h"

namespace Quillmark {

// The module's allocator over the C heap: one static object for the module's whole life,
// whose references are not counted, so any number of holders may share it from any thread.
class FMemoryAllocator final : public IMemoryAllocator {
public:
    // The module-wide allocator; it never changes.
    static FMemoryAllocator& instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    void* allocate(uint32 size) override;
    void* reallocate(void* block, uint32 size) override;
    void free(void* block) override;

private:
    FMemoryAllocator() = default;
};

} // namespace Quillmark
