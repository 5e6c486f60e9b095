#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A scrolling display.
class UIScrollDisplayElement : public UIViewElement {
public:
    static constexpr int32 kKind = 85;

    UIScrollDisplayElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString bitmapFont;
    int32 step = 1;
    int32 distance = 0;
    FString modeVal;
    int32 rate = 150;
};

} // namespace Quillmark
