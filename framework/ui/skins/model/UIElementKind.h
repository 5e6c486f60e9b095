#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The kinds of skin elements, read from the list UIElementKinds.def: each kind is numbered by
// its place in the list, so that no two kinds share a number, and Count is the number of
// kinds. The list's markers name the ends of the ranges of kinds that rules read. An element
// class takes its kind from here (UIKindedElement); a number of the binary form or the element
// table is int32(kind).
enum class UIElementKind : int32 {
#define QM_ELEMENT_KIND(Name, Number) Name,
#include "ui/skins/model/UIElementKinds.def"
    Count,
#define QM_ELEMENT_KIND_MARKER(Marker, Name) Marker = Name,
#include "ui/skins/model/UIElementKinds.def"
};

// Stored skins keep their kinds' numbers: a line moved, left out or numbered twice in the list
// fails here.
#define QM_ELEMENT_KIND(Name, Number) \
    static_assert(int32(UIElementKind::Name) == Number, "the kind " #Name " keeps its number, its place in the list");
#include "ui/skins/model/UIElementKinds.def"

} // namespace Quillmark
