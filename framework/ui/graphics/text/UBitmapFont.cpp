/*
 * Draws and measures text with glyphs cut from a bitmap grid. Creation maps each character's low
 * byte to a cell and derives the cell size; setHeight then changes only the display size, and
 * advances stay in cell pixels until they are scaled during measuring or drawing. The public text
 * calls pass the text through the installed hook, then choose between the glyphs and the fallback
 * font for the whole text, never per character. Wrapped text goes through BitmapFontLayout, which
 * calls back into this font for each line.
 */
#include "ui/graphics/text/UBitmapFont.h"

#include "base/core/geometry/Rect.h"
#include "platform/system/DebugOutput.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/text/BitmapFontLayout.h"
#include "ui/graphics/text/UFont.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

// The characters that follow the standard set in "extended", in cell order from cell 95.
constexpr char16 kExtendedCharacters[] = {
    0x00C4,
    0x00C5,
    0x00C7,
    0x00C9,
    0x00D1,
    0x00D6,
    0x00DC,
    0x00E1,
    0x00E0,
    0x00E2,
    0x00E4,
    0x00E3,
    0x00E5,
    0x00E7,
    0x00E9,
    0x00E8,
    0x00EA,
    0x00EB,
    0x00ED,
    0x00EC,
    0x00EE,
    0x00EF,
    0x00F1,
    0x00F3,
    0x00F2,
    0x00F4,
    0x00F6,
    0x00F5,
    0x00FA,
    0x00F9,
    0x00FB,
    0x00FC,
    0x003F,
    0x00B0,
    0x00A2,
    0x00A3,
    0x00A7,
    0x00A5,
    0x00B6,
    0x00DF,
    0x00AE,
    0x00A9,
    0x2122,
    0x00B4,
    0x00A8,
    0x2013,
    0x00C6,
    0x00D8,
    0x00B0,
    0x00B1,
    0x003F,
    0x003F,
    0x00A5,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00B8,
    0x003F,
    0x00BA,
    0x00AA,
    0x00BA,
    0x003F,
    0x00E6,
    0x00F8,
    0x00BF,
    0x00A1,
    0x00AC,
    0x00C3,
    0x00C4,
    0x00C5,
    0x00C6,
    0x00AB,
    0x00BB,
    0x00C9,
    0x00C0,
    0x00C3,
    0x00D5,
    0x00CE,
    0x002D,
    0x00CF,
    0x002D,
    0x0022,
    0x0027,
    0x00F7,
    0x003F,
    0x00FF,
    0x00D9,
    0x00DA,
    0x00A4,
    0x003F,
    0x003F,
    0x003F,
    0x003F,
    0x003F,
    0x00B7,
    0x00E2,
    0x00E3,
    0x00E4,
    0x00C2,
    0x00CA,
    0x00C1,
    0x00CB,
    0x00C8,
    0x00CD,
    0x00CE,
    0x00CB,
    0x00CC,
    0x00D3,
    0x00D4,
    0x003F,
    0x00D2,
    0x00DA,
    0x00DB,
    0x00D9,
    0x00F5,
    0x00F6,
    0x00F7,
    0x00AF,
    0x00F9,
    0x00FA,
    0x00FB,
};

// The characters of the named set, in cell order, into set (which starts empty): filled in
// place, as GCC 12 warns falsely on moving a returned u16string at -O3.
void fillBitmapFontCharacterSet(std::u16string& set, const char16* name)
{
    // Names match exactly, including case: "Standard" is not a name but a set made of its own
    // letters.
    const std::u16string_view given(name);
    if (given == u"capitals") {
        set = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        return;
    }
    if (given != u"standard" && given != u"extended") {
        set = given;
        return;
    }
    for (char16 c = 0x20; c <= 0x7E; ++c)
        set.push_back(c);
    if (given == u"extended")
        set.append(kExtendedCharacters, std::size(kExtendedCharacters));
}

// The text as the installed text hook has it; measuring maps on a device of its own.
const char16* hookedBitmapFontText(UDrawDevice* port, const char16* text, const Rect& rect)
{
    // Null text comes back as null without asking the hook, so callers still have to handle null
    // after mapping.
    ITextDrawHook* hook = ITextDrawHook::get();
    if (!hook || !text)
        return text;
    if (port)
        return hook->mapText(*port, text, rect);
    UPhysicalDrawDevice measuring;
    return hook->mapText(measuring, text, rect);
}

// A width of a long text or of a huge display size, kept within int32.
int32 saturatedBitmapFontWidth(int64 width)
{
    return int32(std::clamp<int64>(width, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

void logRejectedBitmapFont(int32 columns, int32 cellWidth, int32 cellHeight)
{
    std::string line = "Bitmap font: " + std::to_string(columns) + " columns giving cells of "
        + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) + " are refused\n";
    platform::debugOutput(line.c_str());
}

} // namespace

// Creation

OPtr<UBitmapFont> UBitmapFont::create(UBitmap* bitmap, const char16* characters, int16 columns, int16 givenWidth)
{
    if (!bitmap || !characters)
        return nullptr;
    // Checked before construction because the constructor divides by columns. The cell size can
    // only be checked afterwards, as the constructor computes it.
    if (columns < 1) {
        logRejectedBitmapFont(columns, 0, 0);
        return nullptr;
    }
    OPtr<UBitmapFont> font = adoptRef(new UBitmapFont(bitmap, characters, columns, givenWidth));
    if (font->m_cellWidth < 1 || font->m_cellHeight < 1) {
        logRejectedBitmapFont(columns, font->m_cellWidth, font->m_cellHeight);
        return nullptr;
    }
    return font;
}

UBitmapFont::UBitmapFont(UBitmap* bitmap, const char16* characters, int16 columns, int16 givenWidth)
    : m_bitmap(bitmap)
    , m_columns(columns)
{
    m_glyphIndex.fill(kNoGlyph);
    std::u16string set;
    fillBitmapFontCharacterSet(set, characters);
    // Codes that share a low byte share one entry and the last cell wins: in the set "ABA" the
    // letter A is cell 2, and U+2013 is stored under 0x13.
    for (size_t cell = 0; cell < set.size(); ++cell)
        m_glyphIndex[set[cell] & 0xFF] = int16(cell);
    // Whole-pixel division: a bitmap 100 wide with 16 columns gives cells of 6, and the last 4
    // pixels belong to no cell.
    m_cellWidth = bitmap->getWidth() / columns;
    // A partly filled last row counts as a row: 95 characters in 16 columns make 6 rows, so a
    // bitmap 96 high has cells of 16. An empty set gives 0 rows and a cell height of 0, which
    // create refuses.
    const int32 rows = int32(std::ceil(float(set.size()) / float(columns)));
    m_cellHeight = rows != 0 ? bitmap->getHeight() / rows : 0;
    // A given width below 1 means the full cell width for every code.
    m_advance.fill(int16(givenWidth < 1 ? m_cellWidth : givenWidth));
    m_displayHeight = m_cellHeight;
    m_displayWidth = m_cellWidth;
}

// The copy has its own tables and display size, so changing widths or height on one font leaves
// the other alone. The fallback is duplicated rather than shared for the same reason.
UBitmapFont::UBitmapFont(const UBitmapFont& other)
    : CmObject(other)
    , m_cellWidth(other.m_cellWidth)
    , m_cellHeight(other.m_cellHeight)
    , m_displayWidth(other.m_displayWidth)
    , m_displayHeight(other.m_displayHeight)
    , m_bitmap(other.m_bitmap)
    , m_columns(other.m_columns)
    , m_glyphIndex(other.m_glyphIndex)
    , m_advance(other.m_advance)
    , m_transparency(other.m_transparency)
{
    if (other.m_fallback)
        setFallbackFont(*other.m_fallback);
}

UBitmapFont::~UBitmapFont() = default;

// Settings

void UBitmapFont::setCharWidth(int32 code, int32 width) { m_advance[size_t(code & 0xFF)] = int16(width); }

// The fraction is cut off: a cell width of 10 and a factor of 0.55 give 5.
void UBitmapFont::setCharWidthFactor(int32 code, float factor)
{
    setCharWidth(code, int32(float(m_cellWidth) * factor));
}

int32 UBitmapFont::setHeight(int32 height)
{
    m_displayHeight = height;
    // Cells of 8 x 16 shown at height 24 get a display width of 12; at height 9 the 4.5 is cut to
    // 4. The division relies on create having refused a cell height of 0.
    m_displayWidth = saturatedBitmapFontWidth(int64(double(height) * m_cellWidth / m_cellHeight));
    return m_displayWidth;
}

void UBitmapFont::setFallbackFont(const UFont& font) { m_fallback = adoptRef(new UFont(font)); }

String UBitmapFont::getCharacters() const
{
    std::u16string codes;
    for (int32 code = 0; code < kCodeCount; ++code) {
        // The characters answered are the low-byte codes, so one given as U+2013 comes back as
        // U+0013.
        if (m_glyphIndex[size_t(code)] != kNoGlyph)
            codes.push_back(char16(code));
    }
    return String(codes.c_str(), int32(codes.size()));
}

bool UBitmapFont::hasTransparency()
{
    if (m_transparency != kNotChecked)
        return m_transparency == kTransparent;
    // The state stays kNotChecked here, so nothing is remembered for a font without a bitmap.
    if (!m_bitmap)
        return false;
    // Opaque until a pixel proves otherwise; the scan stops at the first one whose alpha is below
    // 255. The answer is kept, so later changes to the bitmap's pixels are not noticed.
    m_transparency = kOpaque;
    BitmapPixelAccess access(m_bitmap->getImage(), Graphics::kLockPremultiplied);
    for (; access.pixel(); access.advance()) {
        if (access.pixel()[access.alpha()] != 0xFF) {
            m_transparency = kTransparent;
            break;
        }
    }
    return m_transparency == kTransparent;
}

// Measuring

bool UBitmapFont::takesFallback(const char16* text) const
{
    if (!m_fallback || !text)
        return false;
    for (const char16* c = text; *c; ++c) {
        // One such unit moves the whole text to the fallback: U+00FF still uses the glyphs, U+0100
        // does not.
        if (*c >= kCodeCount)
            return true;
    }
    return false;
}

int32 UBitmapFont::measure(const char16* text) const
{
    if (!text)
        return 0;
    int64 sum = 0;
    for (const char16* c = text; *c; ++c)
        sum += m_advance[*c & 0xFF];
    // The sum is scaled once, in 64 bits. Three advances of 5 with cell width 8 and display width
    // 12 give 15 * 12 / 8 = 22, while drawGlyphs cuts each glyph to 7 and moves 21 in total.
    return saturatedBitmapFontWidth(sum * m_displayWidth / m_cellWidth);
}

int32 UBitmapFont::getStringWidth(const char16* text)
{
    // Both branches below must see the mapped text, as mapping can change which font is used.
    text = hookedBitmapFontText(nullptr, text, Rect());
    if (takesFallback(text))
        return m_fallback->getStringWidth(text);
    return measure(text);
}

int32 UBitmapFont::getTextHeight(const char16* text, int32 width, int32 flags)
{
    // A single line has the display height whatever the text is, even null or empty.
    if (!(flags & kMultiLine))
        return m_displayHeight;
    BitmapFontLayout layout(text, Rect(0, 0, width, -1), *this, 0);
    return layout.countLines() * layout.getLineHeight();
}

void UBitmapFont::getStringExtent(const char16* text, Rect& rect, int32 flags)
{
    if (!(flags & kMultiLine)) {
        // getStringWidth maps the text itself.
        rect.right = rect.left + getStringWidth(text);
        rect.bottom = rect.top + getTextHeight(text, rect.right - rect.left, flags);
        return;
    }
    text = hookedBitmapFontText(nullptr, text, rect);
    BitmapFontLayout layout(text, rect, *this, 0);
    rect.bottom = rect.top + layout.countLines() * layout.getLineHeight();
}

void UBitmapFont::getTextBounds(const char16* text, Rect& rect, int32)
{
    text = hookedBitmapFontText(nullptr, text, rect);
    // The rectangle is as large as int32 allows, so the width does not make lines wrap.
    BitmapFontLayout layout(text, Rect(0, 0, INT_MAX, INT_MAX), *this, 0);
    rect.right = rect.left + layout.maxLineWidth();
    rect.bottom = rect.top + layout.countLines() * layout.getLineHeight();
}

// Drawing

void UBitmapFont::drawString(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin, int16 mode)
{
    text = hookedBitmapFontText(&port, text, rect);
    if (takesFallback(text))
        drawFallbackAligned(text, port, rect, flags, margin);
    else
        drawGlyphsAligned(text, port, rect, flags, margin, mode);
}

void UBitmapFont::drawText(const char16* text, UDrawDevice& port, const Rect& rect, int16 mode)
{
    text = hookedBitmapFontText(&port, text, rect);
    if (takesFallback(text))
        drawFallback(text, port, rect);
    else
        drawGlyphs(text, port, rect, mode);
}

void UBitmapFont::drawGlyphsAligned(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin, int16 mode)
{
    // The layout's drawLine comes back to drawString with mode 0, so mode has no effect on wrapped
    // lines.
    if (flags & kMultiLine) {
        BitmapFontLayout layout(text, rect, *this, margin);
        layout.draw(port, flags);
        return;
    }
    const int32 width = getStringWidth(text);
    // Flags of 0x12 split into right and top. In a rectangle from 0 to 100 with a text 30 wide and
    // a margin of 4, left gives x = 4, right 66 and centre 35; centring ignores the margin, and a
    // text wider than the rectangle sticks out on both sides.
    const int32 horizontal = flags & 0x0F;
    const int32 vertical = flags & 0xF0;
    int32 x = rect.left + (rect.right - rect.left - width) / 2;
    if (horizontal == kAlignLeft)
        x = rect.left + margin;
    else if (horizontal == kAlignRight)
        x = rect.right - width - margin;
    int32 y = rect.top + (rect.bottom - rect.top - m_displayHeight) / 2;
    if (vertical == kAlignTop)
        y = rect.top;
    else if (vertical == kAlignBottom)
        y = rect.bottom - m_displayHeight;
    drawGlyphs(text, port, Rect(x, y, x + width, y + m_displayHeight), mode);
}

void UBitmapFont::drawGlyphs(const char16* text, UDrawDevice& port, const Rect& rect, int16 mode)
{
    if (!text)
        return;
    Rect clip;
    port.getClipRect(clip);
    // Only left and top of rect are used; glyphs are held back by the port's clip, not by the
    // rectangle's right edge.
    int32 x = rect.left;
    const int32 top = rect.top;
    for (const char16* c = text; *c; ++c) {
        const int32 code = *c & 0xFF;
        const int32 index = m_glyphIndex[size_t(code)];
        if (index == kNoGlyph) {
            // A code without a glyph leaves a gap one display cell wide.
            x += m_displayWidth;
            continue;
        }
        const int32 advance = m_advance[size_t(code)];
        // Cells count along the rows: index 20 with 16 columns and cells of 8 x 16 starts at 32,
        // 16.
        const int32 sourceLeft = m_cellWidth * (index % m_columns);
        const int32 sourceTop = m_cellHeight * (index / m_columns);
        // The source is as wide as the advance, not the cell, and the destination scales by the
        // same ratio, so a narrow advance crops the glyph instead of squeezing it.
        const Rect source(sourceLeft, sourceTop, sourceLeft + advance, sourceTop + m_cellHeight);
        const int32 width = saturatedBitmapFontWidth(int64(advance) * m_displayWidth / m_cellWidth);
        const Rect destination(x, top, x + width, top + m_displayHeight);
        // Touching edges count as meeting.
        if (destination.rectOverlap(clip))
            port.drawBitmap(m_bitmap.get(), source, destination, mode);
        // The position moves on for glyphs outside the clip too, or those after them would shift
        // left.
        x += width;
    }
}

void UBitmapFont::drawFallbackAligned(const char16* text, UDrawDevice& port, const Rect& rect, int32 flags, int32 margin)
{
    if (!m_fallback)
        return;
    port.setFont(*m_fallback);
    if (!(flags & kMultiLine)) {
        port.drawString(text, rect, flags, margin);
        return;
    }
    // Wrapped fallback text is set left and top whatever the flags say, and the margin does not
    // enter.
    UWrappedText::drawWrappedText(port, text, rect, *m_fallback, kAlignLeft | kAlignTop);
}

void UBitmapFont::drawFallback(const char16* text, UDrawDevice& port, const Rect& rect)
{
    if (!m_fallback)
        return;
    port.setFont(*m_fallback);
    port.drawString(text, rect, kAlignLeft | kAlignTop, 0);
}

} // namespace Quillmark
