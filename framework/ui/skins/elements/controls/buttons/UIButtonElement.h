#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A button.
class UIButtonElement : public UIKindedElement<UIButtonElement, UIViewElement, UIElementKind::Button> {
public:
    UIButtonElement() = default;

    // The common view attributes, then "style": the whole word "default" makes the button
    // the default one.
    void readAttributes(const XmlTagAttributes& list) override;
    // "style" is written, as "default", only for the default button.
    void writeAttributes(CmArray& list) const override;

    // Not carried by the binary form.
    bool isDefault = false;
};

} // namespace Quillmark
