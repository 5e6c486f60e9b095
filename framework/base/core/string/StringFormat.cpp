#include "base/core/string/ConstString.h"
#include "base/core/object/IKeyValueAttributes.h"
#include "base/core/string/IString.h"
#include "base/core/string/IStringResult.h"
#include "base/core/object/LiteralCache.h"
#include "base/core/string/String.h"
#include "base/core/string/TextFormat.h"
#include "base/core/string/TextUnits.h"
#include "base/core/object/VariantValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Quillmark {
namespace {

// Formatted text is cut to kFormatBufferSize - 1 units.
constexpr int32 kFormatBufferSize = 4096;

const char8 kInt64Format[] = "%I64d";
const char8 kFloatFormat[] = "%lf";
const char8 kNumberFormat[] = "%%0%uu";
const char8 kSeparatedNumberFormat[] = "%%c%%0%uu";

} // namespace

String& String::vprintf(const char8* format, va_list args)
{
    char8 buffer[kFormatBufferSize];
    formatText8(buffer, kFormatBufferSize, format, args);
    return assign(buffer);
}

String& String::vprintf(const char16* format, va_list args)
{
    char16 buffer[kFormatBufferSize];
    formatText16(buffer, kFormatBufferSize, format, args);
    return assign(buffer);
}

String& String::printf(const char8* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

String& String::printf(const char16* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    return *this;
}

void String::printInt64(int64 value)
{
    if (isWideString())
        printf(LiteralCache::wide(kInt64Format), value);
    else
        printf(kInt64Format, value);
}

String& String::printFloat(double value)
{
    if (isWideString())
        printf(LiteralCache::wide(kFloatFormat), value);
    else
        printf(kFloatFormat, value);
    int32 point = findPrev(-1, '.');
    if (point < 0)
        return *this;
    int32 end = length();
    while (end - point - 1 > 1 && testChar8(static_cast<uint32>(end - 1), '0'))
        --end;
    return remove(static_cast<uint32>(end));
}

String& String::appendFloat(double value, int32 precision)
{
    int32 digits = precision < 0 ? 2 : std::min(precision, 64);
    if (value < 0 && -value * std::pow(10.0, digits) < 0.5)
        value = 0;
    char8 text[400];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(digits), value);
    int32 end = static_cast<int32>(std::strlen(text));
    if (precision < 0 && std::strchr(text, '.')) {
        while (text[end - 1] == '0')
            --end;
        if (text[end - 1] == '.')
            --end;
    }
    return append(text, end);
}

bool String::assignVariant(const VariantValue& value)
{
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kInteger:
        printInt64(value.intValue);
        return true;
    case VariantValue::kFloat:
        printFloat(value.floatValue);
        return true;
    case VariantValue::kString8:
        assign(value.string8);
        return true;
    case VariantValue::kString16:
        assign(value.string16);
        return true;
    default:
        if (!isEmpty())
            freeBuffer();
        return false;
    }
}

void ConstString::toVariant(VariantValue& value) const
{
    value.clear();
    if (isWideString()) {
        value.type = VariantValue::kString16;
        value.string16 = wideText();
    } else {
        value.type = VariantValue::kString8;
        value.string8 = narrowText();
    }
}

void ConstString::toVariantRaw(VariantValue& value) const
{
    value.clear();
    if (isWideString()) {
        value.type = VariantValue::kString16;
        value.string16 = buffer16();
    } else {
        value.type = VariantValue::kString8;
        value.string8 = buffer8();
    }
}

bool ConstString::setToAttributes(IKeyValueAttributes& attributes, const char8* key) const
{
    VariantValue value;
    toVariant(value);
    return attributes.setValue(key, value) == kResultOk;
}

bool String::getFromAttributes(IKeyValueAttributes& attributes, const char8* key)
{
    VariantValue value;
    if (attributes.getValue(key, value) != kResultOk)
        return false;
    return assignVariant(value);
}

void ConstString::copyTo(IStringResult* result) const
{
    if (!result)
        return;
    if (!isWideString()) {
        result->setText(narrowText());
        return;
    }
    IString* string = nullptr;
    if (result->queryInterface(IString::iid, reinterpret_cast<void**>(&string)) == kResultOk && string) {
        string->setText16(wideText());
        string->release();
        return;
    }
    String converted(*this);
    converted.toMultiByte(kCodePageAnsi);
    result->setText(converted.isWideString() ? "" : converted.narrowText());
}

void ConstString::copyTo(IString* string) const
{
    if (!string)
        return;
    if (isWideString())
        string->setText16(wideText());
    else
        string->setText8(narrowText());
}

void String::passToVariant(VariantValue& value)
{
    value.clear();
    bool owned = m_buffer != nullptr;
    if (isWideString()) {
        value.type = owned ? VariantValue::kString16 | VariantValue::kOwner : VariantValue::kString16;
        value.string16 = owned ? static_cast<const char16*>(pass()) : ConstString().wideText();
    } else {
        value.type = owned ? VariantValue::kString8 | VariantValue::kOwner : VariantValue::kString8;
        value.string8 = owned ? static_cast<const char8*>(pass()) : ConstString().narrowText();
    }
}

int32 ConstString::trailingNumberStart(uint32 width) const
{
    int32 end = length();
    if (isEmpty() || !isDigitAt(static_cast<uint32>(end - 1)))
        return -1;
    int32 start = end - 1;
    while (start > 0 && isDigitAt(static_cast<uint32>(start - 1)))
        --start;
    if (width != 0 && static_cast<uint32>(end - start) != width)
        return -1;
    return start;
}

int64 ConstString::trailingNumber(int64 fallback) const
{
    int32 start = trailingNumberStart(0);
    int64 value;
    if (start < 0 || !scanInt64(value, static_cast<uint32>(start), false))
        return fallback;
    return value;
}

bool String::bumpTrailingNumber(uint32 width, char16 separator, uint32 minimum, bool keepNumber)
{
    if (width > 32)
        return false;
    int64 number = 1;
    int32 start = trailingNumberStart(0);
    if (start >= 0) {
        int64 value;
        if (scanInt64(value, static_cast<uint32>(start), false))
            number = keepNumber ? value : value + 1;
        int32 cut = start;
        if (separator != 0 && start > 0 && testChar16(static_cast<uint32>(start - 1), separator))
            cut = start - 1;
        remove(static_cast<uint32>(cut));
    }
    number = std::max<int64>(number, minimum);
    auto value = static_cast<uint32>(number);
    bool separated = separator != 0 && !isEmpty();
    const char8* formatFormat = separated ? kSeparatedNumberFormat : kNumberFormat;
    String format;
    String piece;
    if (isWideString()) {
        format.printf(LiteralCache::wide(formatFormat), width);
        if (separated)
            piece.printf(format.wideText(), separator, value);
        else
            piece.printf(format.wideText(), value);
    } else {
        format.printf(formatFormat, width);
        if (separated)
            piece.printf(format.narrowText(), static_cast<char8>(separator & 0xFF), value);
        else
            piece.printf(format.narrowText(), value);
    }
    append(piece);
    return true;
}

String& String::assignLengthPrefixed(const uint8* bytes)
{
    if (!bytes)
        return assign(static_cast<const char8*>(nullptr));
    return assign(reinterpret_cast<const char8*>(bytes + 1), bytes[0], false);
}

uint8* ConstString::toLengthPrefixed(uint8* output) const
{
    if (!m_buffer) {
        output[0] = 0;
        return output;
    }
    String converted(*this);
    if (!converted.toMultiByte(kCodePageAnsi)) {
        output[0] = 0;
        return output;
    }
    const char8* text = converted.narrowText();
    int32 n = std::min(converted.length(), 255);
    output[0] = static_cast<uint8>(n);
    std::memcpy(output + 1, text, static_cast<size_t>(n));
    output[n + 1] = static_cast<uint8>(text[n]);
    return output;
}

bool ConstString::operator==(const char8* text) const
{
    return compare(ConstString(text), kCaseSensitive) == 0;
}

bool ConstString::operator==(const ConstString& other) const
{
    return compare(other, kCaseSensitive) == 0;
}

String stringPlusString(const String& left, const String& right)
{
    String result(left);
    result.append(right);
    return result;
}

String stringPlusChars(const String& left, const char8* right)
{
    String result(left);
    result.append(right);
    return result;
}

String charsPlusString(const char8* left, const String& right)
{
    String result(left);
    result.append(right);
    return result;
}

String wideCharsPlusString(const char16* left, const String& right)
{
    String result(left);
    result.append(right);
    return result;
}

} // namespace Quillmark
