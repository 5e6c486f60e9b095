#pragma once

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// An option menu.
class UIOptMenuElement : public UITextElement {
public:
    static constexpr int32 kKind = 66;

    // "style" flags, added to the text flags.
    static const SkinWord kMenuStyles[];
    // Left-aligned.
    static constexpr int32 kDefaultJustification = 0x1;

    UIOptMenuElement() { just = kDefaultJustification; }

    // The text attributes with the option menu flags of "style" added, then "popup-size"
    // (x, y, width, height; 0, 0, 0, 0 when it does not read).
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UITextElement::isKindOf(kind); }

    int32 getDefaultJustification() const override { return kDefaultJustification; }

    // Left, top, right, bottom; not carried by the binary form.
    URect popupSize;
};

} // namespace Quillmark
