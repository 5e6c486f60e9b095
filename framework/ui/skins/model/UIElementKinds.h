#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "ui/skins/model/UIElementKind.h"

#include <cstddef>
#include <new>

namespace Quillmark {

class UIElement;
class UIViewElement;
class UView;
class ViewBuildContext;

// The element table of the skin format: one row per tag, the kind of a tag being its
// index, with the factory of its element class and the builder that turns its element
// into views. The list of kinds (UIElementKinds.def) gives each kind its number, on which
// lookups by kind, the binary form and the reader's placement rules depend. Each family of
// elements gives its rows in a file of its own (skins/kinds), which the table reads at its
// first use. Five tags have no element class ("fontres", "shape", "area", "brush", "pen"):
// their tags are known but make no element. A view kind without builder makes no view (the
// holder leaves it out with its children); the children of any other kind without one are
// built where it stands.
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

    // One row of the table: a kind, its tag, the factory of its element class, its builder.
    struct Row {
        int32 kind = -1;
        const char8* tag = nullptr;
        Factory factory = nullptr;
        Builder builder = nullptr;
    };
    // The rows one family of elements gives (UIElementFamilies.h).
    struct Family {
        const Row* rows = nullptr;
        int32 count = 0;
    };

    static constexpr int32 kCount = int32(UIElementKind::Count);

    // The row of Element's kind, with its tag and builder.
    template<typename Element>
    static constexpr Row rowOf(const char8* tag, Builder builder = nullptr)
    {
        return { Element::kKind, tag, &make<Element>, builder };
    }
    // The row of a kind whose tag is known but makes no element.
    static constexpr Row rowWithoutElement(UIElementKind kind, const char8* tag) { return { int32(kind), tag }; }
    template<size_t count>
    static constexpr Family familyOf(const Row (&rows)[count])
    {
        return { rows, int32(count) };
    }

    // The kind of a tag (exact, case-sensitive comparison), or -1 for a tag not in the table.
    static int32 kindOfTag(const char8* tag);
    // A kind's tag, or null outside the table.
    static const char8* tagOf(int32 kind);
    // A kind's factory, or null for a kind without element class or outside the table.
    static Factory factoryOf(int32 kind);
    // A kind's builder; none outside the table.
    static Builder builderOf(int32 kind);

private:
    template<typename Element>
    static UIElement* make()
    {
        return new (std::nothrow) Element;
    }
};

} // namespace Quillmark
