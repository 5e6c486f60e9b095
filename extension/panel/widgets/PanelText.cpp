#include "extension/panel/widgets/PanelText.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <cstdio>

using namespace Quillmark;

namespace {

constexpr int32 kLeft = 0x1;
constexpr int32 kRight = 0x2;
constexpr int32 kTop = 0x10;
constexpr int32 kBottom = 0x20;
constexpr char16 kBlank = u' ';
constexpr char16 kHyphen = u'-';
constexpr uint32 kFieldHighlight = 0xFFFFFFFF;
constexpr uint32 kHighlightedText = 0xFF000000;

int32 widthOf(const Rect& rect)
{
    return rect.right - rect.left;
}

int32 heightOf(const Rect& rect)
{
    return rect.bottom - rect.top;
}

int32 textWidth(UDrawDevice& device, const std::u16string& text)
{
    return device.getStringWidth(text.c_str());
}

int32 characterWidth(UDrawDevice& device, char16 character)
{
    const char16 single[2] = { character, 0 };
    return device.getStringWidth(single);
}

int32 textHeight(UDrawDevice& device, const std::u16string& text)
{
    Rect extent;
    device.getStringExtent(text.c_str(), extent);
    return heightOf(extent);
}

bool isWhiteSpace(char16 character)
{
    return character == kBlank || character == u'\t' || character == u'\n' || character == u'\r';
}

bool isAsciiLetter(char16 character)
{
    return (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z');
}

void trim(std::u16string& text)
{
    size_t first = 0;
    while (first < text.size() && isWhiteSpace(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && isWhiteSpace(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
}

// Draws into a bitmap of the rectangle's size, with the port's font, and copies it to the
// port at the rectangle's top left.
template<class Draw>
void drawThroughBitmap(UDrawDevice& port, const Rect& rect, Draw draw)
{
    const int32 width = widthOf(rect);
    const int32 height = heightOf(rect);
    if (width <= 0 || height <= 0)
        return;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    {
        UOffscreen device(bitmap.get());
        device.setFont(port.getFont());
        draw(static_cast<UDrawDevice&>(device), width, height);
    }
    port.drawBitmapAt(bitmap.get(), Point(rect.left, rect.top), 0);
}

// How many of the first characters of candidate fit width, estimating from the excess
// over twice the font size for long words; at least one.
size_t fittingPrefix(UDrawDevice& device, const std::u16string& candidate, int32 width)
{
    const int32 step = 2 * std::max(device.getFont().getSize(), 1);
    size_t count = candidate.size() > 1 ? candidate.size() - 1 : 1;
    while (count > 1) {
        const int32 excess = textWidth(device, candidate.substr(0, count)) - width;
        if (excess <= 0)
            break;
        const size_t cut = excess > step ? size_t(excess / step) : 1;
        count = cut < count ? count - cut : 1;
    }
    return count;
}

// Cuts the first line off remaining inside a word; a continuation between two letters
// starts with a hyphen.
std::u16string cutLine(UDrawDevice& device, const std::u16string& candidate, std::u16string& remaining, int32 width)
{
    const size_t count = fittingPrefix(device, candidate, width);
    std::u16string line = remaining.substr(0, count);
    remaining.erase(0, count);
    if (!remaining.empty() && isAsciiLetter(line.back()) && isAsciiLetter(remaining.front()))
        remaining.insert(remaining.begin(), kHyphen);
    return line;
}

// The line ending at a blank where the words fit; empty when no blank gives one (the
// candidate to cut is then in candidate).
std::u16string lineAtBlank(UDrawDevice& device, std::u16string& remaining, std::u16string& candidate, int32 width)
{
    size_t blank = remaining.rfind(kBlank);
    candidate = remaining;
    while (blank != std::u16string::npos && blank >= 1) {
        candidate = remaining.substr(0, blank);
        if (textWidth(device, candidate) <= width) {
            remaining.erase(0, blank + 1);
            return candidate;
        }
        blank = remaining.rfind(kBlank, blank - 1);
    }
    return {};
}

std::vector<PanelTextLine> breakLines(UDrawDevice& device, const std::u16string& text, int32 width, int32 height,
    bool atBlanks, int32& sum)
{
    std::vector<PanelTextLine> lines;
    std::u16string remaining = text;
    sum = 0;
    trim(remaining);
    while (!remaining.empty() && sum < height) {
        std::u16string line;
        if (textWidth(device, remaining) <= width) {
            line = std::move(remaining);
            remaining.clear();
        } else {
            std::u16string candidate = remaining;
            if (atBlanks)
                line = lineAtBlank(device, remaining, candidate, width);
            if (line.empty())
                line = cutLine(device, candidate, remaining, width);
        }
        const int32 lineHeight = textHeight(device, line);
        sum += lineHeight;
        lines.push_back({ std::move(line), lineHeight });
        trim(remaining);
    }
    return lines;
}

} // namespace

void drawPanelText(UDrawDevice& port, const char16* text, const Rect& rect, int32 flags)
{
    QM_ASSERT(text, "a panel text needs a text");
    drawThroughBitmap(port, rect, [&](UDrawDevice& device, int32 width, int32 height) {
        if (!(flags & kPanelTextByCharacter)) {
            device.drawString(text, Rect(0, 0, width, height), flags, 0);
            return;
        }
        const std::u16string characters(text);
        int32 total = 0;
        for (char16 character : characters)
            total += characterWidth(device, character);
        int32 x = static_cast<int32>((width - total) * 0.5 + 0.5);
        if (flags & kLeft)
            x = 0;
        else if (flags & kRight)
            x = width - total;
        for (char16 character : characters) {
            const char16 single[2] = { character, 0 };
            const int32 advance = characterWidth(device, character);
            device.drawString(single, Rect(x, 0, x + advance, height), flags, 0);
            x += advance;
        }
    });
}

void drawPanelTextClipped(UDrawDevice& port, const char16* text, const Rect& rect, int32 flags)
{
    QM_ASSERT(text, "a panel text needs a text");
    drawThroughBitmap(port, rect, [&](UDrawDevice& device, int32 width, int32 height) {
        const int32 drawnFlags = device.getStringWidth(text) > width ? (flags & ~kRight) | kLeft : flags;
        device.drawString(text, Rect(0, 0, width, height), drawnFlags, 0);
    });
}

std::vector<PanelTextLine> breakPanelText(UDrawDevice& device, const std::u16string& text, int32 width, int32 height)
{
    if (width <= 0 || height <= 0)
        return {};
    int32 sum = 0;
    std::vector<PanelTextLine> lines = breakLines(device, text, width, height, true, sum);
    if (sum > height)
        lines = breakLines(device, text, width, height, false, sum);
    return lines;
}

void drawPanelTextWrapped(UDrawDevice& port, const char16* text, const Rect& rect, int32 flags)
{
    QM_ASSERT(text, "a panel text needs a text");
    drawThroughBitmap(port, rect, [&](UDrawDevice& device, int32 width, int32 height) {
        if (device.getStringWidth(text) <= width) {
            device.drawString(text, Rect(0, 0, width, height), flags, 0);
            return;
        }
        const std::vector<PanelTextLine> lines = breakPanelText(device, text, width, height);
        int32 total = 0;
        for (const PanelTextLine& line : lines)
            total += line.height;
        // The block of lines stacks from the top when it overflows, else sits where the
        // vertical flags put it; each line is drawn top-aligned in its own band.
        int32 offset = (height - total) / 2;
        if (total > height || (flags & kTop))
            offset = 0;
        else if (flags & kBottom)
            offset = height - total;
        const int32 lineFlags = (flags & ~kBottom) | kTop;
        int32 top = offset;
        for (const PanelTextLine& line : lines) {
            device.drawString(line.text.c_str(), Rect(0, top, width, top + line.height), lineFlags, 0);
            top += line.height;
        }
    });
}

void measurePanelText(UDrawDevice& port, const char16* text, Rect& rect)
{
    QM_ASSERT(text, "a panel text needs a text");
    port.getStringExtent(text, rect);
    int32 total = 0;
    for (const char16* character = text; *character; ++character)
        total += characterWidth(port, *character);
    rect.right = rect.left + total;
}

void drawTimeField(UDrawDevice& port, const UFont& font, const Rect& box, const Point& origin, const char8* format,
    int64 value, bool highlighted)
{
    const Rect shifted(box.left + origin.x, box.top + origin.y, box.right + origin.x, box.bottom + origin.y);
    UFont shown(font);
    if (highlighted) {
        port.setBrush(UBrush(UColor(kFieldHighlight)));
        port.fillRect(shifted);
        shown.setColor(UColor(kHighlightedText));
    }
    port.setFont(shown);
    char8 printed[32];
    std::snprintf(printed, sizeof printed, format, static_cast<long long>(value));
    String text(printed);
    text.toWideString(kCodePageUtf8);
    drawPanelText(port, text.wideText(), shifted, kRight);
}

String utf8String(const char8* text)
{
    String s;
    s.assignUtf8(text);
    return s;
}

int32 panelEntryScroll(int32 rightWidth, int32 width, int32 room)
{
    // How near the insertion point may come to the field's left edge before the text scrolls.
    static constexpr int32 kScrollSlack = 5;
    if (rightWidth + kScrollSlack <= room)
        return 0;
    const int32 half = std::max(width / 2, 1);
    return half * ((rightWidth - room) / half + 1) + kScrollSlack;
}
