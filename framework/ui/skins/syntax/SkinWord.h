#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// One entry of a skin word table: a word of an attribute value and what it stands for.
// A table is an array of entries ended by one without a word. In a flag table the values
// are bits that are or-ed together; in a choice table they are alternatives of which the
// first found in table order counts. Values are wide enough for both: 32-bit flag words
// and negative choices.
struct SkinWord {
    const char8* word;
    int64 value;
};

} // namespace Quillmark
