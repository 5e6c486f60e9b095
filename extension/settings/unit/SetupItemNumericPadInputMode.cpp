/*
 * Carries the input mode as a word: reading turns the number into its word, and setting looks the
 * word up and passes its index to setValue.
 */
#include "extension/settings/unit/SetupItemNumericPadInputMode.h"

using namespace Quillmark;

namespace {

constexpr int32 kInputModeCount = 2;
// The position is the value, 0 for "left" and 1 for "right", so reordering the words would change
// the meaning of existing settings.
const char8* const kInputModeWords[kInputModeCount] = { "left", "right" };

} // namespace

void SetupItemNumericPadInputMode::setValue(int32 value)
{
    if (typed() && fits<uint8>(value))
        typed()->setInputMode(uint8(value));
}

String& SetupItemNumericPadInputMode::getValueText(String& out)
{
    return wordText(out, getValue(), kInputModeWords, kInputModeCount);
}

void SetupItemNumericPadInputMode::setValueText(const String& text)
{
    const int32 index = findWord(text, kInputModeWords, kInputModeCount);
    if (index >= 0)
        setValue(index);
}

int32 SetupItemNumericPadInputMode::read(uint8 (kiv_setup::IKIV_NumericPad::*getter)())
{
    return typed() ? (typed()->*getter)() : 0;
}
