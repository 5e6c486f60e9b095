#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A text view.
class UITextViewElement : public UIKindedElement<UITextViewElement, UIViewElement, UIElementKind::TextView> {
public:
    // "style" flags, kept in the word of the justification.
    static const SkinWord kStyles[];
    // The bits of the alignment words in that word.
    static constexpr int32 kJustificationBits = 0x73;

    UITextViewElement() = default;

    // The common view attributes, then "just" (alignment, "left" by default) with the
    // "style" flags added, and "maxwidth" (kept unless given).
    void readAttributes(const XmlTagAttributes& list) override;
    // "just" from the justification bits alone; "style" only with a flag; "maxwidth" only
    // when above 0.
    void writeAttributes(CmArray& list) const override;
    // The view form, then the justification with the style flags.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // The justification with the style flags.
    int32 style = 1;
    int32 maxWidth = -1;
};

} // namespace Quillmark
