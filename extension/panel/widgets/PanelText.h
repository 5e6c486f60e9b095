#pragma once

#include "base/core/object/Types.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <string>
#include <vector>

namespace Quillmark {
class IValue;
class Rect;
class String;
class UDrawDevice;
class UFont;
struct Point;
} // namespace Quillmark

// The touch panel's text routines. Each drawing routine draws into an offscreen bitmap the
// size of the rectangle, in the port's current font and colour, and copies that bitmap to
// the port at the rectangle's top left, so a text never paints outside its rectangle.
// Nothing is drawn into a rectangle without width or height.
//
// Flags are those of UDrawDevice::drawString: 0x1 left, 0x2 right (neither: centred),
// 0x10 top, 0x20 bottom (neither: centred); 0x100 places drawPanelText's text character by
// character.

// One line of a wrapped text and its height.
struct PanelTextLine {
    std::u16string text;
    Quillmark::int32 height = 0;
};

// The flag of drawPanelText that places the text character by character.
constexpr Quillmark::int32 kPanelTextByCharacter = 0x100;

void drawPanelText(Quillmark::UDrawDevice& port, const Quillmark::char16* text, const Quillmark::Rect& rect,
    Quillmark::int32 flags);
// A text wider than the rectangle is drawn left-aligned, whatever flags say, so that its
// start stays visible.
void drawPanelTextClipped(Quillmark::UDrawDevice& port, const Quillmark::char16* text,
    const Quillmark::Rect& rect, Quillmark::int32 flags);
// Breaks the text into lines (breakPanelText) and draws them one under the other; lines
// that overflow the rectangle are drawn from the top and cut at its bottom.
void drawPanelTextWrapped(Quillmark::UDrawDevice& port, const Quillmark::char16* text,
    const Quillmark::Rect& rect, Quillmark::int32 flags);
// The lines drawPanelTextWrapped draws, measured with device's font: at blanks where the
// words fit, else cut inside a word (a continuation between two letters starts with "-");
// when the lines overflow the height, cut without looking for blanks. Every line holds at
// least one character; breaking ends once the lines reach the height.
std::vector<PanelTextLine> breakPanelText(Quillmark::UDrawDevice& device, const std::u16string& text,
    Quillmark::int32 width, Quillmark::int32 height);
// The text's extent at the rectangle's top left (UDrawDevice::getStringExtent), as wide
// as the sum of its characters' widths (the width drawPanelText places with 0x100).
void measurePanelText(Quillmark::UDrawDevice& port, const Quillmark::char16* text, Quillmark::Rect& rect);
// One field of a time: value printed with the number format (one integer conversion, of a
// long long), right-aligned in box shifted by origin, in font; highlighted, the box is
// filled white and the text drawn black.
void drawTimeField(Quillmark::UDrawDevice& port, const Quillmark::UFont& font, const Quillmark::Rect& box,
    const Quillmark::Point& origin, const Quillmark::char8* format, Quillmark::int64 value, bool highlighted);

// A text of the program's own, written in UTF-8, as a String (whose constructor from char8
// does not read UTF-8).
Quillmark::String utf8String(const Quillmark::char8* text);
// How far a right-aligned entry text moves right so that its insertion point stays in a
// field width wide, whose text ends at room: 0 while the part right of the insertion point
// (rightWidth wide) and the slack fit, else whole half widths and the slack.
Quillmark::int32 panelEntryScroll(Quillmark::int32 rightWidth, Quillmark::int32 width, Quillmark::int32 room);
