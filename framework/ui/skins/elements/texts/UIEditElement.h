#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A text edit control.
class UIEditElement : public UIKindedElement<UIEditElement, UITextElement, UIElementKind::Edit> {
public:
    UIEditElement() = default;

    // The text attributes, with the edit flags of "style" added.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
