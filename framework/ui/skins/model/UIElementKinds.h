#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <cstddef>

namespace Quillmark {

class UIElement;
class UIViewElement;
class UView;
class ViewBuildContext;

// The element table of the skin format: one row per tag, the kind of a tag being its
// index, with the factory of its element class and the builder that turns its element
// into views. Lookups by kind, the binary form and the reader's placement rules depend on
// this order. Five tags have no element class ("fontres", "shape", "area", "brush",
// "pen"): their tags are known but make no element. A view kind without builder makes no
// view (the holder leaves it out with its children); the children of any other kind
// without one are built where it stands.
class UIElementKinds {
public:
    using Factory = UIElement* (*)();
    // Makes the view of one view element, or null when the kind's rules make none; the
    // holder finishes it, adds it to the parent and builds the element's children into it.
    using ViewBuilder = OPtr<UView> (*)(UIViewElement& element, ViewBuildContext& context);
    // Builds a structural element (one that shapes its children's views) into parent,
    // children included.
    using StructureBuilder = void (*)(UView* parent, UIElement& element, ViewBuildContext& context);

    // The builder of a kind: a view builder, a structure builder or none.
    struct Builder {
        ViewBuilder view = nullptr;
        StructureBuilder structure = nullptr;

        constexpr Builder(std::nullptr_t) { }
        constexpr Builder(ViewBuilder builder)
            : view(builder)
        {
        }
        constexpr Builder(StructureBuilder builder)
            : structure(builder)
        {
        }
    };

    static constexpr int32 kCount = 109;

    // The kind of a tag (exact, case-sensitive comparison), or -1 for a tag not in the table.
    static int32 kindOfTag(const char8* tag);
    // A kind's tag, or null outside the table.
    static const char8* tagOf(int32 kind);
    // A kind's factory, or null for a kind without element class or outside the table.
    static Factory factoryOf(int32 kind);
    // A kind's builder; none outside the table.
    static Builder builderOf(int32 kind);
};

} // namespace Quillmark
