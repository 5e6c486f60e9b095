#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A knob.
class UIKnobElement : public UIViewElement {
public:
    static constexpr int32 kKind = 59;

    UIKnobElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString handle;
    FString background;
    FString bitmap;
    UPoint offset;
};

} // namespace Quillmark
