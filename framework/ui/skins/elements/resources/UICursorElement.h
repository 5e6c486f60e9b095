#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

// A mouse cursor and its hot spot.
class UICursorElement : public UIResElement {
public:
    static constexpr int32 kKind = 14;

    UICursorElement() = default;

    // "hotspot" (two numbers, else 0,0) and the resource's attributes. A path text that
    // differs from the stored path, or another hot spot, drops the loaded cursor.
    void readAttributes(const CmArray& list) override;
    // The resource's attributes, then "hotspot".
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIResElement::isKindOf(kind); }

    // The loaded cursor, borrowed; null until loaded.
    UCursor* getLoadedCursor() const { return loadedCursor.get(); }

    // Filled on first use.
    IPtr<UCursor> loadedCursor;
    UPoint hotspot;
};

} // namespace Quillmark
