#pragma once

#include "base/core/object/Types.h"
#include "base/core/templates/BitSet.h"

namespace Quillmark {

// Why a text matched a search pattern and which of its characters to highlight.
struct StringMatchResult {
    // The text starts with the pattern.
    static constexpr int32 kPrefix = 0;
    // The text holds the pattern elsewhere.
    static constexpr int32 kSubstring = 1;
    // The text is near the pattern by edit distance.
    static constexpr int32 kNearMatch = 2;

    int32 kind = kPrefix;
    // 0 for prefix and substring matches; for a near match the edit distance divided by the
    // number of highlighted characters. Lower is better.
    int32 score = 0;
    // Character indexes of the text to highlight: none for a prefix match, the occurrence
    // for a substring match, every character equal (ignoring case) to some pattern
    // character for a near match.
    BitSet positions;
};

} // namespace Quillmark
