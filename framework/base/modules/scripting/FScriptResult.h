#pragma once

#include "base/core/object/VariantValue.h"

namespace Quillmark {

class IMemoryAllocator;

// What a script engine's execute and call operations fill in: the result value, and the
// allocator through which the engine's own texts (marked VariantValue::kAllocated) are
// freed.
struct FScriptResult {
    FScriptResult();
    FScriptResult(const FScriptResult&) = delete;
    FScriptResult& operator=(const FScriptResult&) = delete;
    ~FScriptResult() { freeEngineText(); }

    // Frees a text the engine allocated (through the allocator, or the C heap without one)
    // and empties the value; other values stay.
    void freeEngineText();

    VariantValue value;
    // The framework's allocator unless the engine replaced it.
    IMemoryAllocator* allocator;
};

} // namespace Quillmark
