#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// A built-in text kept in static storage with its translation cached on first use.
struct TranslatableText {
    const char16* source = nullptr;
    const char16* cache = nullptr;

    // The translation, fetched once; an empty or missing one gives the shared empty text.
    const char16* get();
};

} // namespace Quillmark
