/*
 * Reads numbers from text, does the arithmetic a trailing operator asks for, and fetches values as
 * strings. Both arithmeticText overloads go through applyText, which finds the number with
 * leadingNumber and combines it with the current value in the overload's own type. Null text or a
 * null value counts as empty.
 */
#include "base/runtime/valueobjects/ValueText.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Quillmark {

namespace {

int32 textLength(const char16* text)
{
    int32 length = 0;
    while (text && text[length])
        ++length;
    return length;
}

// The number at the start of text as "%lf" reads it: blanks skipped, then as much as forms
// a number; 0 when nothing does. Units outside ASCII end the number.
double leadingNumber(const char16* text, int32 length)
{
    // The last comma becomes the decimal point, so "1,5" reads 1.5; an earlier comma ends the
    // number.
    int32 lastComma = -1;
    for (int32 i = 0; i < length; ++i) {
        if (text[i] == u',')
            lastComma = i;
    }
    std::string narrow;
    narrow.reserve(static_cast<size_t>(length));
    for (int32 i = 0; i < length; ++i) {
        char16 unit = i == lastComma ? u'.' : text[i];
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x7f');
    }
    const char* begin = narrow.data();
    const char* end = begin + narrow.size();
    while (begin < end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    // std::from_chars does not accept a leading plus.
    if (begin < end && *begin == '+')
        ++begin;
    double number = 0;
    // A number too large for a double is an error here as well and gives 0.
    if (std::from_chars(begin, end, number).ec != std::errc())
        return 0;
    return number;
}

template<typename T>
T applyText(const char16* text, T current)
{
    int32 length = textLength(text);
    // The operator is the last character: with current 10, "5-" gives 5, while "-5" ends in a
    // digit and replaces the value by -5.
    char16 op = length > 0 ? text[length - 1] : 0;
    T number = static_cast<T>(leadingNumber(text, length));
    switch (op) {
    case u'*':
        return current * number;
    case u'+':
        return current + number;
    case u'-':
        return current - number;
    case u'/':
        return number == 0 ? current : current / number;
    default:
        return number;
    }
}

} // namespace

int32 saturatedInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast, because casting a double outside the int32 range is
    // undefined.
    if (value <= static_cast<double>(std::numeric_limits<int32>::min()))
        return std::numeric_limits<int32>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    return static_cast<int32>(value);
}

bool textEquals(const char16* left, const char16* right)
{
    static const char16 empty[1] = { 0 };
    left = left ? left : empty;
    right = right ? right : empty;
    while (*left && *left == *right) {
        ++left;
        ++right;
    }
    // True only when both texts ended together: "ab" and "abc" stop with the end of one against
    // the c of the other.
    return *left == *right;
}

double arithmeticText(const char16* text, double current)
{
    return applyText(text, current);
}

float arithmeticText(const char16* text, float current)
{
    return applyText(text, current);
}

std::u16string valueText(IValue* value)
{
    if (!value)
        return {};
    char16 text[IValue::kTextSize] = {};
    value->getText(text);
    return text;
}

String valueString(IValue* value)
{
    return String(valueText(value).c_str());
}

} // namespace Quillmark
