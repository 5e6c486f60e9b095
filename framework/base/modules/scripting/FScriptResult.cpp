#include "base/modules/scripting/FScriptResult.h"

#include "base/modules/services/FMemoryAllocator.h"

#include <cstdlib>

namespace Quillmark {

FScriptResult::FScriptResult()
    : allocator(&FMemoryAllocator::instance())
{
}

void FScriptResult::freeEngineText()
{
    uint16 type = value.type;
    if (!(type & VariantValue::kAllocated) || !(type & (VariantValue::kString8 | VariantValue::kString16)))
        return;
    void* text = const_cast<char8*>(value.string8);
    value.type = VariantValue::kEmpty;
    value.intValue = 0;
    if (allocator)
        allocator->free(text);
    else
        std::free(text);
}

} // namespace Quillmark
