#pragma once

#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {

// Helpers that the value kinds share for their numbers and texts.

// value truncated toward zero, held within the int32 range; NaN gives 0.
int32 saturatedInt32(double value);

// Exact comparison; a null text equals the empty text.
bool textEquals(const char16* left, const char16* right);

// The value text entry gives: a number, or with a trailing operator a change of current:
// "12" is 12, "5+" adds 5, "2*" doubles, "3-" subtracts 3, "4/" divides by 4 (by 0 keeps
// current). The last comma is a decimal point; text without a number reads as 0.
double arithmeticText(const char16* text, double current);
float arithmeticText(const char16* text, float current);

class IValue;
class String;

// A value's text as it gives it (IValue::getText); empty for no value.
std::u16string valueText(IValue* value);
// The same text as a String.
String valueString(IValue* value);

} // namespace Quillmark
