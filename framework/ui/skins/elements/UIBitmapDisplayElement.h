#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A bitmap display.
class UIBitmapDisplayElement : public UIViewElement {
public:
    static constexpr int32 kKind = 76;

    UIBitmapDisplayElement() = default;

    bool isValid() const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    FString bitmap;
    FString icon;
    FString icon2;
    UPoint offset;
    uint32 style = 0;
};

} // namespace Quillmark
