#pragma once

#include "base/core/object/Types.h"

#include <array>
#include <string_view>

namespace Quillmark {

class IValue;

// Reading and writing a host value through its display text, for the steppers that move a
// value by what it shows (stepValue and the knob steppers). Main thread only, like the
// values themselves.
constexpr int32 kSteppingTextSize = 256;
// Four bytes per unit hold any conversion to 8-bit.
constexpr int32 kSteppingNarrowSize = 4 * kSteppingTextSize;

using SteppingText = std::array<char16, kSteppingTextSize>;

// The value's text, always terminated.
SteppingText steppingTextOf(IValue& value);
bool steppingTextsDiffer(const SteppingText& left, const SteppingText& right);
bool steppingTextContains(const SteppingText& text, std::u16string_view part);
// The text in the ANSI code page, empty when it does not convert.
std::array<char8, kSteppingNarrowSize> narrowSteppingText(const SteppingText& text);
// The decimal number that the text starts with (after blanks), 0 when it starts with none;
// words such as "inf" and hexadecimal forms are no numbers here.
double leadingNumberOf(const SteppingText& text);
// Sets the value by the text of number (as few digits as show it, '.' for the point).
void setSteppedNumberText(IValue& value, double number, bool notify);

} // namespace Quillmark
