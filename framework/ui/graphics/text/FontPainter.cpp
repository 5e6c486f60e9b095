/*
 * Gives callers one way to measure and draw text, forwarding to the bitmap font if there is one
 * and to the port otherwise.
 */
#include "ui/graphics/text/FontPainter.h"

#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"

namespace Quillmark {

FontPainter::FontPainter(UDrawDevice& port, const UFont* font, UBitmapFont* bitmapFont)
    : m_port(port)
    , m_font(font)
    , m_bitmapFont(bitmapFont)
{
    // The font is set once, here, so a font set on the port later is the one used from then on.
    // With neither font given, the port keeps its current one.
    if (!m_bitmapFont && m_font)
        m_port.setFont(*m_font);
}

int32 FontPainter::getStringWidth(const char16* text)
{
    return m_bitmapFont ? m_bitmapFont->getStringWidth(text) : m_port.getStringWidth(text);
}

void FontPainter::drawString(const char16* text, const Rect& rect, int32 flags, int32 margin)
{
    if (m_bitmapFont)
        m_bitmapFont->drawString(text, m_port, rect, flags, margin, 0);
    else
        m_port.drawString(text, rect, flags, margin);
}

void FontPainter::setColor(const UColor& color) { m_port.setBrush(UBrush(color)); }

} // namespace Quillmark
