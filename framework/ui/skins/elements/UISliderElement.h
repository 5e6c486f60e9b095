#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A slider.
class UISliderElement : public UIViewElement {
public:
    static constexpr int32 kKind = 57;

    UISliderElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 8;
    int32 handleSize = -1;
    int32 rotaryMultiplier = 0;
    FString bitmap;
    FString handle;
    FString background;
    UPoint offset;
    FString stripColor;
    FString bgColor;
    FString fgColor;
    FString handleColor;
};

} // namespace Quillmark
