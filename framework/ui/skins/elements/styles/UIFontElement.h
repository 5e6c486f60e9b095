#pragma once

#include "ui/graphics/text/UFont.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A font: named in the scheme, or the font of the views built inside a template.
class UIFontElement : public UIKindedElement<UIFontElement, UIElement, UIElementKind::Font> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIFontElement() = default;

    // Name and data, then "face", "size" (unchanged when missing or empty), "style",
    // "mode" (exactly "opaque" sets 1) and "color" (unchanged when missing).
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, face, size, style, mode and colour.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    bool isValid() const override;

    // Fills font from the element: the first face of the face list for which the font
    // system has a family, else the first that names a standard font, else the default
    // scheme's font of the element's name; the colour when it reads as one. False, font unchanged, when
    // none of the three ways finds a font.
    bool makeFont(UFont& font) const;
    // Takes face, size, style, mode and colour of font.
    void setFont(const UFont& font);

    static constexpr int32 kOpaque = UFont::kOpaque;

    FString face;
    int32 size = 12;
    uint32 style = 0;
    // kOpaque or 0.
    int32 mode = 0;
    FString color = FString("black");
};

} // namespace Quillmark
