/*
 * Breaks text into shown lines and converts between positions and pixels on them. update splits at
 * each LF and hands each text line to addPieces, which repeatedly asks fittingEnd how much fits
 * and breakPoint where to cut. The lines stay sorted by start, which lineOf relies on for its
 * binary search. Call update before the queries, as they read the text and font it stored.
 */
#include "ui/views/controls/TextEditorLayout.h"

#include <algorithm>
#include <cstdlib>

namespace Quillmark {

namespace {

bool isBlank(char16 unit)
{
    return unit == u' ' || unit == u'\t';
}

} // namespace

void TextEditorLayout::update(const std::u16string& text, const UFont& font, int32 width)
{
    // Even empty text yields one line, so an empty list means that nothing has been laid out yet.
    if (!m_lines.empty() && width == m_width && font.equals(m_font) && text == m_text)
        return;
    m_text = text;
    m_font = font;
    m_width = width;
    m_lines.clear();
    size_t start = 0;
    for (;;) {
        size_t lineFeed = m_text.find(u'\n', start);
        size_t end = lineFeed == std::u16string::npos ? m_text.size() : lineFeed;
        addPieces(static_cast<int32>(start), static_cast<int32>(end));
        if (lineFeed == std::u16string::npos)
            return;
        start = lineFeed + 1;
    }
}

void TextEditorLayout::addPieces(int32 start, int32 end)
{
    int32 from = start;
    while (m_width > 0 && from < end) {
        int32 fit = fittingEnd(from, end);
        int32 next = fit == end ? end : breakPoint(from, fit, end);
        if (next == end)
            break;
        m_lines.push_back({ from, next });
        from = next;
    }
    // Takes the rest of the text line, or all of it when nothing is broken; an empty text line
    // gets its line here.
    m_lines.push_back({ from, end });
}

int32 TextEditorLayout::fittingEnd(int32 from, int32 end)
{
    // Doubling runs bracket the end, halving finds it.
    int32 taken = from + 1;
    int32 over = end;
    for (int32 length = 1;; length *= 2) {
        int32 probe = std::min(from + length, end);
        if (widthOf(from, probe) > m_width) {
            over = probe;
            break;
        }
        taken = probe;
        if (probe == end)
            return end;
    }
    // If 11 of 20 units fit, the runs of 1, 2, 4 and 8 pass and 16 fails; then 12 fails, and 10
    // and 11 pass, giving 11. A first unit that is too wide is still taken, so addPieces moves on.
    while (over - taken > 1) {
        int32 middle = taken + (over - taken) / 2;
        if (widthOf(from, middle) > m_width)
            over = middle;
        else
            taken = middle;
    }
    return taken;
}

// Needs fit below end, as it reads the unit at fit. For "hello world" with fit 8, the scan back
// finds the blank at 5 and returns 6, so "world" starts the next piece.
int32 TextEditorLayout::breakPoint(int32 from, int32 fit, int32 end) const
{
    if (isBlank(m_text[static_cast<size_t>(fit)])) {
        while (fit < end && isBlank(m_text[static_cast<size_t>(fit)]))
            ++fit;
        return fit;
    }
    for (int32 at = fit; at > from; --at) {
        if (isBlank(m_text[static_cast<size_t>(at - 1)]))
            return at;
    }
    return fit;
}

int32 TextEditorLayout::widthOf(int32 from, int32 to)
{
    if (to <= from)
        return 0;
    return m_font.getStringWidth(m_text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)).c_str());
}

int32 TextEditorLayout::lineOf(int32 position) const
{
    auto after = std::upper_bound(m_lines.begin(), m_lines.end(), position, [](int32 at, const Line& line) { return at < line.start; });
    return std::max(0, static_cast<int32>(after - m_lines.begin()) - 1);
}

int32 TextEditorLayout::lastCaretPosition(int32 index) const
{
    // Only a piece broken by width shares its end with the next start; after an LF the next line
    // starts one further on.
    const Line& shown = line(index);
    bool goesOn = index + 1 < count() && line(index + 1).start == shown.end;
    return goesOn ? shown.end - 1 : shown.end;
}

int32 TextEditorLayout::positionAt(int32 index, int32 x)
{
    const int32 start = line(index).start;
    const int32 last = lastCaretPosition(index);
    int32 best = start;
    int32 bestDistance = std::abs(x);
    for (int32 at = start + 1; at <= last; ++at) {
        int32 width = widthOf(start, at);
        if (std::abs(x - width) < bestDistance) {
            best = at;
            bestDistance = std::abs(x - width);
        }
        // Widths are taken to grow with the position, so nothing beyond x can be nearer. On a tie
        // the earlier position stays.
        if (width >= x)
            break;
    }
    return best;
}

int32 TextEditorLayout::xOf(int32 index, int32 position)
{
    return widthOf(line(index).start, position);
}

} // namespace Quillmark
