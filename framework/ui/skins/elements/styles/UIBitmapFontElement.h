#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

// A font drawn from a bitmap.
class UIBitmapFontElement : public UIKindedElement<UIBitmapFontElement, UIElement, UIElementKind::BitmapFont> {
public:
    UIBitmapFontElement() = default;

    // Name and data, then "bitmap", "chars", "charwidth", "columns", "givenwidth" and
    // "fallback".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The base form, bitmap, chars, columns, given width, char widths and fallback.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // A font of bitmap cut by the element's character set, columns and given width, with
    // its character widths and fallback applied; null when the font refuses the sizes.
    OPtr<UBitmapFont> makeFont(UBitmap* bitmap) const;
    // Every glyph's width from its pixels: the last column holding a pixel that is not all
    // zero, plus 2, when that is narrower than the cell; the cell width less 2 for an empty
    // glyph.
    void measureGlyphs(UBitmapFont& font) const;
    // "auto" measures the glyphs; else entries "c=width" or "[a-z]=width", each ended by ","
    // or ";", a width with "." up to 1.0 being a part of the cell width.
    void applyCharWidths(UBitmapFont& font) const;
    // "key:value" items split at "|" read as a font element's attributes; the default
    // family at size 12 when they name no font. Nothing for an empty text.
    void applyFallback(UBitmapFont& font) const;

    FString bitmap;
    FString chars;
    FString charWidth;
    int16 columns = 1;
    int16 givenWidth = 0;
    FString fallback;
    // The built font, filled on first use.
    IPtr<UBitmapFont> font;
};

} // namespace Quillmark
