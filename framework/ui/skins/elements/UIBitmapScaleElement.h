#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A bitmap scale.
class UIBitmapScaleElement : public UIViewElement {
public:
    static constexpr int32 kKind = 75;

    UIBitmapScaleElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString maximum;
    uint32 style = 0;
    FString bitmap;
    FString background;
    UPoint offset;
    int32 segmentSize = 1;
};

} // namespace Quillmark
