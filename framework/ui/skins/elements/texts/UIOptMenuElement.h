#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// An option menu.
class UIOptMenuElement : public UIKindedElement<UIOptMenuElement, UITextElement, UIElementKind::OptMenu> {
public:
    // "style" flags, added to the text flags.
    static const SkinWord kMenuStyles[];
    // Left-aligned.
    static constexpr int32 kDefaultJustification = 0x1;

    UIOptMenuElement() { just = kDefaultJustification; }

    // The text attributes with the option menu flags of "style" added, then "popup-size"
    // (x, y, width, height; 0, 0, 0, 0 when it does not read).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;

    int32 getDefaultJustification() const override { return kDefaultJustification; }

    // Left, top, right, bottom; not carried by the binary form.
    URect popupSize;
};

} // namespace Quillmark
