#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// Content used only when a condition holds. The name holds the condition.
class UIVariantElement : public UIKindedElement<UIVariantElement, UIElement, UIElementKind::Variant> {
public:
    UIVariantElement() = default;

    // "condition" into the name; the base attributes are not read.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
