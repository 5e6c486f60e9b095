#pragma once

#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A text drawn with a bitmap font.
class UIBitmapTextElement : public UIKindedElement<UIBitmapTextElement, UITextElement, UIElementKind::BitmapText> {
public:
    // "style" choice: the rotation, added to the text flags.
    static const SkinWord kRotations[];

    UIBitmapTextElement() = default;

    // The text attributes with the rotation of "style" added, then "bitmapfont".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The text form, then the bitmap font.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    FString bitmapFont;
};

} // namespace Quillmark
