#pragma once

#include "ui/skins/attributes/UIKeptAttributes.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A view list; keeps every attribute of its tag. Its binary form is the view form alone.
class UIViewListElement : public UIKindedElement<UIViewListElement, UIViewElement, UIElementKind::ViewList>, public UIKeptAttributes {
public:
    UIViewListElement() = default;

    // The common view attributes, then a copy of every attribute of the tag.
    void readAttributes(const XmlTagAttributes& list) override;
    // The kept attributes, then the common view attributes over them.
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
