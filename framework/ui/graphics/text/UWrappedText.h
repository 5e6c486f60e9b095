#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"

#include <vector>

namespace Quillmark {

class Point;
class UDrawDevice;

// A text broken into lines that fit the width of a rectangle in one font, drawn with a
// horizontal and a vertical alignment. Lines break at blanks, tabs and line ends (at
// every character in a double-byte UI language); a word wider than the block stays
// whole on a line of its own. A subclass that draws with another kind of font replaces
// the measuring and the line drawing, and lays out again in its constructor.
class UWrappedText {
public:
    // Alignment flags of draw beyond the horizontal alignment of bits 0 and 1.
    static constexpr int32 kAnchorBottom = 0x20;

    // Copies rect and font; the text passes through the installed text hook first.
    UWrappedText(const char16* text, const Rect& rect, const UFont& font);
    UWrappedText(const UWrappedText&) = delete;
    UWrappedText& operator=(const UWrappedText&) = delete;
    virtual ~UWrappedText();

    // Draws the lines with the block's font, the text hook off meanwhile: from the bottom
    // with kAnchorBottom, else from the top, centred vertically in the free height when
    // the low 16 bits of flags are at most 3.
    virtual void draw(UDrawDevice& port, int32 flags);
    virtual int32 stringWidth(const char16* text);
    virtual void stringExtent(const char16* text, Rect& size);
    virtual void drawLine(UDrawDevice& port, const char16* text, const Rect& rect, int32 alignment, int32 flags);

    // The extent height of "Wp" plus 1, plus 1 more in a double-byte UI language.
    static int32 lineHeightOf(UFont& font);
    // Breaks text into the lines; null leaves none.
    void layout(const char16* text);
    // The widest non-empty line + 1; 0 without one.
    int32 maxLineWidth();

    int32 countLines() const { return int32(m_lines.size()); }
    const String& getLine(int32 index) const { return m_lines[size_t(index)]; }
    int32 getLineHeight() const { return m_lineHeight; }
    const Rect& getRect() const { return m_rect; }

    // Lays text out on rect, draws it and answers the lines' height.
    static int32 drawWrappedText(UDrawDevice& port, const char16* text, const Rect& rect, const UFont& font, int32 flags);
    // The height text needs at that width.
    static int32 measureWrappedHeight(const char16* text, int32 width, const UFont& font);
    // Width and height of text split at its line ends only; false when either is 0.
    static bool measureWrappedText(const char16* text, const UFont& font, Point& size);

protected:
    UFont m_font;

private:
    std::vector<String> m_lines;
    int32 m_lineHeight = 0;
    Rect m_rect;
};

} // namespace Quillmark
