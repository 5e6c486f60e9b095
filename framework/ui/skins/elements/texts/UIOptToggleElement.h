#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// An option toggle.
class UIOptToggleElement : public UIKindedElement<UIOptToggleElement, UITextElement, UIElementKind::OptToggle> {
public:
    // "style" flags, added to the text flags.
    static const SkinWord kToggleStyles[];

    UIOptToggleElement() = default;

    // The text attributes, with the option toggle flags of "style" added.
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
};

} // namespace Quillmark
