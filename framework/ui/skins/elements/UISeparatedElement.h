#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// Content split by a movable separator.
class UISeparatedElement : public UIViewElement {
public:
    static constexpr int32 kKind = 40;

    UISeparatedElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    int32 minTopLeft = 35;
    int32 minBottomRight = 35;
    FString bitmap;
};

} // namespace Quillmark
