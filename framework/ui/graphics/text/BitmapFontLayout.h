#pragma once

#include "ui/graphics/text/UWrappedText.h"

namespace Quillmark {

class UBitmapFont;

// Wrapped lines of a bitmap font: laid out and measured with the bitmap font, each line
// drawn by it with the margin. The line pitch is that of the nominal font, the standard
// font 0 at size 12.
class BitmapFontLayout : public UWrappedText {
public:
    // The font is borrowed and must outlive the layout.
    BitmapFontLayout(const char16* text, const Rect& rect, UBitmapFont& font, int32 margin);

    // (0, 0, the bitmap font's width, its display height).
    void stringExtent(const char16* text, Rect& size) override;
    int32 stringWidth(const char16* text) override;
    void drawLine(UDrawDevice& port, const char16* text, const Rect& rect, int32 alignment, int32 flags) override;

private:
    UBitmapFont& m_bitmapFont;
    int32 m_margin;
};

} // namespace Quillmark
