#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UIElement;

// The element table of the skin format: one entry per tag, the kind of a tag being its
// index. Lookups by kind, the binary form and the reader's placement rules depend on this
// order. Five tags have no element class ("fontres", "shape", "area", "brush", "pen"): their
// tags are known but make no element.
class UIElementKinds {
public:
    using Factory = UIElement* (*)();

    static constexpr int32 kCount = 109;

    // The kind of a tag (exact, case-sensitive comparison), or -1 for a tag not in the table.
    static int32 kindOfTag(const char8* tag);
    // A kind's tag, or null outside the table.
    static const char8* tagOf(int32 kind);
    // A kind's factory, or null for a kind without element class or outside the table.
    static Factory factoryOf(int32 kind);
};

} // namespace Quillmark
