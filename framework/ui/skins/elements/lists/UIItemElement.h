#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// An item of a tag list; keeps every attribute of its tag.
class UIItemElement : public UIKindedElement<UIItemElement, UIElement, UIElementKind::Item>, public UIKeptAttributes {
public:
    UIItemElement() = default;

    // Name and data (an empty name becomes "template"), the title, then a copy of every
    // attribute of the tag.
    void readAttributes(const XmlTagAttributes& list) override;
    // Every copied attribute, then "name", "data" and "title", each in place of a copied
    // one of its name.
    void writeAttributes(CmArray& list) const override;

    FString title;
};

} // namespace Quillmark
