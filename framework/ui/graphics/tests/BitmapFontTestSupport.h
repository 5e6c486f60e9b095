#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"

#include <string>
#include <vector>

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

// Records the bitmap draws and text draws it is asked for; the clip can be set.
class GlyphRecorder : public UPhysicalDrawDevice {
public:
    void drawBitmap(UBitmap*, const Rect& source, const Rect& destination, int16 mode) override
    {
        draws.push_back(text(source) + " > " + text(destination) + " m" + std::to_string(mode));
    }
    void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) override
    {
        String narrow(text);
        narrow.toMultiByte(kCodePageUtf8);
        strings.push_back(std::string(narrow.narrowText()) + " " + this->text(rect) + " "
            + std::to_string(flags) + " " + std::to_string(margin) + " " + std::to_string(getFont().getSize()));
    }
    static std::string text(const Rect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom);
    }
    // The destinations' left edges.
    std::vector<int32> lefts() const
    {
        std::vector<int32> result;
        for (const std::string& draw : draws)
            result.push_back(std::stoi(draw.substr(draw.find('>') + 2)));
        return result;
    }

    std::vector<std::string> draws;
    std::vector<std::string> strings;
};

// The 95 characters of the "standard" set.
inline std::u16string standardGlyphs()
{
    std::u16string set;
    for (char16 c = 0x20; c <= 0x7E; ++c)
        set.push_back(c);
    return set;
}

} // namespace Quillmark::Test
