#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The process-wide option word of the skin engine. Main thread only.
class SkinOptions {
public:
    enum Option : uint32 {
        // A replacing load resets the default scheme.
        kResetScheme = 0x1,
        // The reader keeps the markup's comments as elements.
        kKeepComments = 0x2,
        // The loader follows include elements.
        kFollowIncludes = 0x4,
        // Resources and templates are kept sorted by name and searched binary.
        kSortedLookups = 0x8,
        // Titles and tool tips are translated through the translation table.
        kTranslateTexts = 0x10,
    };
    static constexpr uint32 kInitial = kResetScheme | kFollowIncludes | kSortedLookups | kTranslateTexts;

    SkinOptions() = delete;

    static uint32 get();
    static void set(uint32 options);
    static bool isSet(uint32 option) { return (get() & option) == option; }
};

} // namespace Quillmark
