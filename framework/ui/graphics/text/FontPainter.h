#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Rect;
class UBitmapFont;
class UColor;
class UDrawDevice;
class UFont;

// Draws and measures text on a port with a bitmap font when there is one, else with the
// port's font. Owns none of the three.
class FontPainter {
public:
    // Without a bitmap font a given font is set on the port.
    FontPainter(UDrawDevice& port, const UFont* font, UBitmapFont* bitmapFont);

    int32 getStringWidth(const char16* text);
    // The bitmap font draws in mode 0.
    void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin);
    // A brush of the colour; bitmap glyphs do not use it.
    void setColor(const UColor& color);

private:
    UDrawDevice& m_port;
    const UFont* m_font;
    UBitmapFont* m_bitmapFont;
};

} // namespace Quillmark
