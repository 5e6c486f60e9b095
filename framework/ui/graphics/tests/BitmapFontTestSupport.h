#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"

#include <string>

namespace Quillmark::Test {

// A glyph sheet for a bitmap font: each character of characters drawn in the sans face,
// centred in its cell of a grid of columns, in colour; with a background colour the whole
// sheet is filled with it first (an opaque sheet), else the cells stay transparent.
inline OPtr<UBitmap> makeGlyphSheet(const std::u16string& characters, int32 columns, int32 cellWidth,
    int32 cellHeight, const UColor& color, const UColor* background = nullptr)
{
    const int32 rows = (int32(characters.size()) + columns - 1) / columns;
    OPtr<UBitmap> sheet = adoptRef(new UBitmap(Point(columns * cellWidth, rows * cellHeight), 0));
    UOffscreen device(sheet.get());
    if (background) {
        device.setBrush(UBrush(*background));
        device.fillRect(Rect(0, 0, columns * cellWidth, rows * cellHeight));
    }
    UFont font(kSansFont, cellHeight - 4, UFont::kBold);
    font.setColor(color);
    device.setFont(font);
    for (size_t cell = 0; cell < characters.size(); ++cell) {
        const char16 text[2] = { characters[cell], 0 };
        const int32 left = int32(cell) % columns * cellWidth;
        const int32 top = int32(cell) / columns * cellHeight;
        device.drawString(text, Rect(left, top, left + cellWidth, top + cellHeight), 0, 0);
    }
    return sheet;
}

// The 95 characters of the "standard" set.
inline std::u16string standardGlyphs()
{
    std::u16string set;
    for (char16 c = 0x20; c <= 0x7E; ++c)
        set.push_back(c);
    return set;
}

} // namespace Quillmark::Test
