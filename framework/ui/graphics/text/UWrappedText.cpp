/*
 * Breaks a text into lines for a rectangle's width, then measures or draws those lines one line
 * height apart. The constructor maps the text through the hook, takes the line height from the
 * font and runs the layout, so a block is ready to draw once built. Drawing pauses the hook, since
 * the stored lines are already mapped. The static helpers build a temporary block and read its
 * line count, height or widest line.
 */
#include "ui/graphics/text/UWrappedText.h"

#include "base/core/geometry/Point.h"
#include "base/objects/text/FLanguage.h"
#include "ui/graphics/devices/ITextDrawHook.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"

#include <algorithm>
#include <string>

namespace Quillmark {

namespace {

bool isLineEnd(char16 c) { return c == u'\r' || c == u'\n'; }

bool isBreak(char16 c) { return c == u' ' || c == u'\t' || isLineEnd(c); }

// A text as it is measured and stored: every tab as five blanks.
std::u16string expandTabs(std::u16string_view text)
{
    // "a\tb" grows from 3 to 7 characters, so the reserved size is just a starting point.
    std::u16string expanded;
    expanded.reserve(text.size());
    for (char16 c : text) {
        if (c == u'\t')
            expanded.append(5, u' ');
        else
            expanded.push_back(c);
    }
    return expanded;
}

bool uiLanguageIsDoubleByte() { return FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()); }

// Takes the text hook out while it lives, so that lines are not mapped a second time.
class TextHookPause {
public:
    TextHookPause()
        : m_saved(ITextDrawHook::set(nullptr))
    {
    }
    ~TextHookPause() { ITextDrawHook::set(m_saved); }
    TextHookPause(const TextHookPause&) = delete;
    TextHookPause& operator=(const TextHookPause&) = delete;

private:
    // Put back by the destructor, so the hook returns on every way out of the scope.
    ITextDrawHook* m_saved;
};

} // namespace

UWrappedText::UWrappedText(const char16* text, const Rect& rect, const UFont& font)
    : m_font(font)
    , m_rect(rect)
{
    if (ITextDrawHook* hook = ITextDrawHook::get(); hook && text) {
        UPhysicalDrawDevice measuring;
        text = hook->mapText(measuring, text, rect);
    }
    m_lineHeight = lineHeightOf(m_font);
    // During this constructor the virtual stringWidth resolves to this class's own version, which
    // is why a subclass with other measuring has to lay out again.
    layout(text);
}

UWrappedText::~UWrappedText() = default;

int32 UWrappedText::lineHeightOf(UFont& font)
{
    Rect extent;
    font.getStringExtent(u"Wp", extent);
    return (extent.bottom - extent.top) + 1 + (uiLanguageIsDoubleByte() ? 1 : 0);
}

int32 UWrappedText::stringWidth(const char16* text) { return m_font.getStringWidth(text); }

void UWrappedText::stringExtent(const char16* text, Rect& size) { m_font.getStringExtent(text, size); }

void UWrappedText::drawLine(UDrawDevice& port, const char16* text, const Rect& rect, int32 alignment, int32)
{
    port.drawString(text, rect, alignment, 0);
}

// With characters 10 wide and a width of 60, "aa bb cc" is measured at each blank and at the end:
// 20, 50, then 80. The last is too wide, so the line ends at the remembered blank as "aa bb" and
// "cc" starts the next one. Null gives no line, but an empty text gives one empty line.
void UWrappedText::layout(const char16* text)
{
    m_lines.clear();
    if (!text)
        return;
    const std::u16string_view source(text);
    const size_t length = source.size();
    const int32 width = m_rect.right - m_rect.left;
    const bool everyCharacterBreaks = uiLanguageIsDoubleByte();
    auto addLine = [&](size_t from, size_t to) {
        m_lines.emplace_back(expandTabs(source.substr(from, to - from)).c_str());
    };

    auto measure = [&](size_t from, size_t to) {
        return stringWidth(expandTabs(source.substr(from, to - from)).c_str());
    };
    // Past a line end; a CR LF or LF CR pair counts as one.
    auto skipLineEnd = [&](size_t at) {
        const char16 first = source[at++];
        if (at < length && isLineEnd(source[at]) && source[at] != first)
            ++at;
        return at;
    };

    size_t start = 0;
    for (;;) {
        // The last break opportunity inside the line, where a too wide line ends.
        size_t lastBreak = std::u16string::npos;
        size_t position = start;
        bool tooWide = false;
        for (;; ++position) {
            const bool atEnd = position >= length;
            if (!atEnd && !everyCharacterBreaks && !isBreak(source[position]))
                continue;
            // A line exactly as wide as the rectangle already counts as too wide. Requiring
            // position > start keeps an empty piece from being broken off.
            if (position > start && measure(start, position) >= width) {
                tooWide = true;
                break;
            }
            if (atEnd || isLineEnd(source[position]))
                break;
            lastBreak = position;
        }

        if (tooWide) {
            // Without a break after start, the line runs to position, past the whole word. That
            // also guarantees progress: ending at a break equal to start would repeat the same
            // line forever.
            const size_t end = lastBreak != std::u16string::npos && lastBreak > start ? lastBreak : position;
            addLine(start, end);
            start = end;
            // The blanks and line ends at the break are swallowed, so they neither indent the next
            // line nor add an empty one. Tabs are kept.
            while (start < length && (source[start] == u' ' || isLineEnd(source[start])))
                ++start;
            if (start >= length)
                return;
            continue;
        }
        addLine(start, std::min(position, length));
        if (position >= length)
            return;
        // Each further line end adds an empty line.
        start = skipLineEnd(position);
        // "a\n\nb" becomes "a", an empty line and "b".
        while (start < length && isLineEnd(source[start])) {
            start = skipLineEnd(start);
            addLine(start, start);
        }
    }
}

int32 UWrappedText::maxLineWidth()
{
    int32 widest = 0;
    for (const String& line : m_lines) {
        if (!line.isEmpty())
            widest = std::max(widest, stringWidth(line.wideText()) + 1);
    }
    return widest;
}

void UWrappedText::draw(UDrawDevice& port, int32 flags)
{
    TextHookPause pause;
    port.setFont(m_font);
    const int32 total = countLines() * m_lineHeight;
    int32 top = m_rect.top;
    // A block taller than the rectangle starts above its top here. Centring, by contrast, needs
    // free height: three lines of 12 in a height of 100 move down by (100 - 36) / 2 = 32.
    if (flags & kAnchorBottom)
        top = m_rect.bottom - total;
    else if ((flags & 0xFFFF) <= 3 && total < (m_rect.bottom - m_rect.top))
        top += ((m_rect.bottom - m_rect.top) - total) / 2;
    for (const String& line : m_lines) {
        drawLine(port, line.wideText(), Rect(m_rect.left, top, m_rect.right, top + m_lineHeight), flags & 3, flags);
        top += m_lineHeight;
    }
}

int32 UWrappedText::drawWrappedText(UDrawDevice& port, const char16* text, const Rect& rect, const UFont& font, int32 flags)
{
    UWrappedText block(text, rect, font);
    block.draw(port, flags);
    return block.countLines() * block.getLineHeight();
}

int32 UWrappedText::measureWrappedHeight(const char16* text, int32 width, const UFont& font)
{
    // The height of 10 has no effect, because layout uses the width alone.
    UWrappedText block(text, Rect(0, 0, width, 10), font);
    return block.countLines() * block.getLineHeight();
}

bool UWrappedText::measureWrappedText(const char16* text, const UFont& font, Point& size)
{
    UWrappedText block(text, Rect(0, 0, 100000, 10), font);
    size.x = block.maxLineWidth();
    size.y = block.countLines() * block.getLineHeight();
    // A text of empty lines has a height but width 0, so it answers false with size already filled
    // in.
    return size.x != 0 && size.y != 0;
}

} // namespace Quillmark
