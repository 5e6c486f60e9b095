#pragma once

#include "base/core/object/VariantValue.h"

namespace Quillmark {

class IScriptEngineContext;

// The arguments a script engine passes to a member call or a class's create function.
struct FScriptArgs {
    int32 count = 0;
    // count consecutive values; null when count is 0.
    const VariantValue* values = nullptr;
    // The engine context that makes the call.
    IScriptEngineContext* context = nullptr;

    // The index-th value, or null past the end.
    const VariantValue* at(int32 index) const { return index >= 0 && index < count ? values + index : nullptr; }
};

} // namespace Quillmark
