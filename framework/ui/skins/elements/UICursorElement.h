#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/skins/elements/UIResElement.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

// A mouse cursor and its hot spot.
class UICursorElement : public UIResElement {
public:
    static constexpr int32 kKind = 14;

    UICursorElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIResElement::isKindOf(kind); }

    // Filled on first use.
    IPtr<UCursor> loadedCursor;
    UPoint hotspot;
};

} // namespace Quillmark
