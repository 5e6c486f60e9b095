#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/UIBitmapElement.h"

namespace Quillmark {

// A part of another bitmap.
class UISectionElement : public UIBitmapElement {
public:
    static constexpr int32 kKind = 13;

    UISectionElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIBitmapElement::isKindOf(kind); }

    URect part;
};

} // namespace Quillmark
