#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A scroll view.
class UIScrollViewElement : public UIViewElement {
public:
    static constexpr int32 kKind = 88;

    UIScrollViewElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 0;
    FString horizontalValue;
    FString verticalValue;
    FString child;
    FString bgColor;
};

} // namespace Quillmark
