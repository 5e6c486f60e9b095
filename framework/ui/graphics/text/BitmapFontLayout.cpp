/*
 * Swaps the bitmap font's measuring and drawing into the wrapped-text layout of the base, which
 * breaks lines by the widths answered here and hands each line back to drawLine.
 */
#include "ui/graphics/text/BitmapFontLayout.h"

#include "ui/graphics/text/UBitmapFont.h"

namespace Quillmark {

namespace {

UFont nominalLayoutFont() { return UFont(kSystemFont, 12); }

} // namespace

// The base constructor cannot reach the overrides below, so the lines are broken again here, once
// m_bitmapFont is bound.
BitmapFontLayout::BitmapFontLayout(const char16* text, const Rect& rect, UBitmapFont& font, int32 margin)
    : UWrappedText(text, rect, nominalLayoutFont())
    , m_bitmapFont(font)
    , m_margin(margin)
{
    // The base laid the text out with the nominal font's measure.
    layout(text);
}

int32 BitmapFontLayout::stringWidth(const char16* text) { return m_bitmapFont.getStringWidth(text); }

void BitmapFontLayout::stringExtent(const char16* text, Rect& size)
{
    size = Rect(0, 0, m_bitmapFont.getStringWidth(text), m_bitmapFont.getDisplayHeight());
}

void BitmapFontLayout::drawLine(UDrawDevice& port, const char16* text, const Rect& rect, int32 alignment, int32)
{
    m_bitmapFont.drawString(text, port, rect, alignment, m_margin, 0);
}

} // namespace Quillmark
