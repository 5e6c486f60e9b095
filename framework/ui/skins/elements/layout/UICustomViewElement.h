#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A custom view. It writes nothing of its own, and its binary form is the view form alone.
class UICustomViewElement : public UIViewElement {
public:
    static constexpr int32 kKind = 84;

    UICustomViewElement() = default;

    // The common view attributes, then "spacing".
    void readAttributes(const CmArray& list) override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    // The spacing text evaluated, then resolveSize and the children.
    void resolve() override;

    // "spacing" as left, top and width, height.
    UPoint spacingOrigin;
    UPoint spacingSize;
    // "spacing" when it was not four numbers.
    FString spacingText;
};

} // namespace Quillmark
