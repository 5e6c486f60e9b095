#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/UIBitmapElement.h"

namespace Quillmark {

// A bitmap drawn from repeated parts around a centre.
class UIDBitmapElement : public UIBitmapElement {
public:
    static constexpr int32 kKind = 10;

    UIDBitmapElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIBitmapElement::isKindOf(kind); }

    uint32 style = 0;
    // x, y, width, height of the centre part.
    URect center;
};

} // namespace Quillmark
