#pragma once

#include "base/core/object/Types.h"
#include "ui/graphics/text/UFont.h"

#include <string>
#include <vector>

namespace Quillmark {

// The lines a multi-line editor shows of its text in a font: one per text line, or, given a
// width, each text line broken into pieces that fit it. A piece ends after a run of blanks
// (the blanks may reach past the width); a word wider than the width is broken where it
// reaches the width. Positions count UTF-16 units of the text.
class TextEditorLayout {
public:
    // A shown line: its first position and the position past its last unit (its text
    // line's LF or end, or where the next piece starts).
    struct Line {
        int32 start;
        int32 end;
    };

    // Lays text out in font, broken to width when width is above 0; again only when one
    // of the three changed.
    void update(const std::u16string& text, const UFont& font, int32 width);

    int32 count() const { return static_cast<int32>(m_lines.size()); }
    const Line& line(int32 index) const { return m_lines[static_cast<size_t>(index)]; }
    // The shown line holding position; a position where a text line breaks starts the
    // later piece.
    int32 lineOf(int32 position) const;
    // The last position the caret takes on a shown line: on a piece that goes on in the
    // next one, before its last unit, as its end shows at the next line's start.
    int32 lastCaretPosition(int32 index) const;
    // The caret position on a shown line nearest to x pixels from the line's left.
    int32 positionAt(int32 index, int32 x);
    // How far position lies from the left of the shown line index, in pixels.
    int32 xOf(int32 index, int32 position);

private:
    void addPieces(int32 start, int32 end);
    // The end of the longest run from `from` that fits the width, one unit at least.
    int32 fittingEnd(int32 from, int32 end);
    // Where a piece that fits up to fit ends: past the blanks that follow it, else past
    // the last blank within it, else at fit.
    int32 breakPoint(int32 from, int32 fit, int32 end) const;
    int32 widthOf(int32 from, int32 to);

    std::u16string m_text;
    UFont m_font;
    int32 m_width = 0;
    std::vector<Line> m_lines;
};

} // namespace Quillmark
