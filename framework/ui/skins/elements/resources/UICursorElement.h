#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

// A mouse cursor and its hot spot.
class UICursorElement : public UIKindedElement<UICursorElement, UIResElement, UIElementKind::Cursor> {
public:
    UICursorElement() = default;

    // "hotspot" (two numbers, else 0,0) and the resource's attributes. A path text that
    // differs from the stored path, or another hot spot, drops the loaded cursor.
    void readAttributes(const XmlTagAttributes& list) override;
    // The resource's attributes, then "hotspot".
    void writeAttributes(CmArray& list) const override;

    // The loaded cursor, borrowed; null until loaded.
    UCursor* getLoadedCursor() const { return loadedCursor.get(); }

    // Filled on first use.
    IPtr<UCursor> loadedCursor;
    UPoint hotspot;
};

} // namespace Quillmark
