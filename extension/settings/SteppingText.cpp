#include "extension/settings/SteppingText.h"

#include "base/core/string/CharClasses.h"
#include "base/core/string/CodePage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/locale/CLocale.h"

namespace Quillmark {

namespace {

// Enough digits for every value a knob steps (1 dB steps of a tenth, table frequencies)
// without the noise of binary fractions.
constexpr const char* kSteppedNumberFormat = "%.6g";
constexpr int32 kSteppedNumberSize = 64;

} // namespace

SteppingText steppingTextOf(IValue& value)
{
    SteppingText text {};
    int32 length = kSteppingTextSize;
    value.getTextBuffer(text.data(), &length);
    text.back() = 0;
    return text;
}

bool steppingTextsDiffer(const SteppingText& left, const SteppingText& right)
{
    return std::u16string_view(left.data()) != std::u16string_view(right.data());
}

bool steppingTextContains(const SteppingText& text, std::u16string_view part)
{
    return std::u16string_view(text.data()).find(part) != std::u16string_view::npos;
}

std::array<char8, kSteppingNarrowSize> narrowSteppingText(const SteppingText& text)
{
    std::array<char8, kSteppingNarrowSize> narrow {};
    if (wideToMultiByte(narrow.data(), text.data(), kSteppingNarrowSize, kCodePageAnsi) == 0)
        narrow[0] = 0;
    return narrow;
}

double leadingNumberOf(const SteppingText& text)
{
    const auto narrow = narrowSteppingText(text);
    const char8* start = narrow.data();
    while (isCharSpace8(*start))
        ++start;
    const char8* digits = start + (*start == '-' || *start == '+');
    const bool hexadecimal = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    double number = 0;
    if (!(isCharDigit8(*digits) || *digits == '.') || hexadecimal || !platform::scanDoubleInCLocale(start, number))
        return 0;
    return number;
}

void setSteppedNumberText(IValue& value, double number, bool notify)
{
    char narrow[kSteppedNumberSize] {};
    platform::formatInCLocale(narrow, sizeof narrow, kSteppedNumberFormat, number);
    char16 text[kSteppedNumberSize] {};
    for (int32 i = 0; narrow[i] != 0; ++i)
        text[i] = char16(uint8(narrow[i]));
    value.setTextNotify(text, notify);
}

} // namespace Quillmark
