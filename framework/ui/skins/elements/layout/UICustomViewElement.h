#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A custom view. It writes nothing of its own, and its binary form is the view form alone.
class UICustomViewElement : public UIKindedElement<UICustomViewElement, UIViewElement, UIElementKind::CustomView> {
public:
    UICustomViewElement() = default;

    // The common view attributes, then "spacing".
    void readAttributes(const XmlTagAttributes& list) override;

    // The spacing text evaluated, then resolveSize and the children.
    void resolve() override;

    // "spacing" as left, top and width, height.
    UPoint spacingOrigin;
    UPoint spacingSize;
    // "spacing" when it was not four numbers.
    FString spacingText;
};

} // namespace Quillmark
