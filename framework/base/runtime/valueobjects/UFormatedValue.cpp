#include "base/runtime/valueobjects/UFormatedValue.h"

#include "base/core/string/String.h"
#include "base/objects/time/CmTime.h"
#include "base/runtime/valueobjects/ValueFormats.h"

#include <limits>

namespace Quillmark {

// Made by name, it is a plain number of the integer value's default range.
MetaClass UFormatedValue::metaClassRecord {
    "UFormatedValue",
    []() -> FUnknown* { return static_cast<FObject*>(new UFormatedValue(UFormatedValue::kPlainNumber, 0, 1)); },
    nullptr,
    &UIntValue::metaClassRecord,
};

namespace {

constexpr int32 kFrequencyPerKilo = 1000;

int32 minimumOf(int32 kind, int32 minimum)
{
    return kind == UFormatedValue::kDateTime ? std::numeric_limits<int32>::min() : minimum;
}

int32 maximumOf(int32 kind, int32 maximum)
{
    return kind == UFormatedValue::kDateTime ? std::numeric_limits<int32>::max() : maximum;
}

// The seconds of a CmTime that an int32 value holds as its bits.
int64 timeSecondsOf(int64 value)
{
    return static_cast<uint32>(static_cast<int32>(value));
}

} // namespace

UFormatedValue::UFormatedValue(int32 kind, int32 minimum, int32 maximum)
    : UIntValue(minimumOf(kind, minimum), maximumOf(kind, maximum))
    , m_kind(kind)
{
}

void UFormatedValue::formatValue(String& text, int64 value, int32 kind)
{
    String piece;
    switch (kind) {
    case kFrequency:
        piece.printf(u"%.3f kHz", double(value) / kFrequencyPerKilo);
        break;
    case kChannelCount:
        formatChannelCount(piece, value);
        break;
    case kBitDepth:
        formatBitDepth(piece, value);
        break;
    case kBitRate:
        piece.printf(u"%lld kBit/s", static_cast<long long>(value / kFrequencyPerKilo));
        break;
    case kByteSize:
        formatByteSize(piece, double(value));
        break;
    case kDateTime:
        formatDateTime(piece, timeSecondsOf(value));
        break;
    case kDuration:
        formatDuration(piece, value, true);
        break;
    case kHexadecimal:
        piece.printf(u"%llX", static_cast<unsigned long long>(static_cast<uint32>(value)));
        break;
    default:
        piece.printf(u"%I64d", value);
        break;
    }
    text.append(piece);
}

bool UFormatedValue::parseText(const ConstString& text, int32 kind, int64& value)
{
    if (kind == kByteSize)
        return parseByteSize(text, value);
    if (kind == kDateTime)
        return parseDateTime(text, value);
    return text.scanInt64(value, 0, true);
}

bool UFormatedValue::getTime(CmTime& time)
{
    if (m_kind != kDateTime)
        return false;
    time.setSeconds(static_cast<uint32>(getValue()));
    return true;
}

void UFormatedValue::setTime(const CmTime& time)
{
    setValue(static_cast<int32>(time.getSeconds()));
}

void UFormatedValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign(u"");
    formatValue(text, getValue(), m_kind);
}

void UFormatedValue::setText(const char16* text)
{
    if (m_kind != kDateTime) {
        UIntValue::setText(text);
        return;
    }
    int64 seconds = 0;
    if (text && parseDateTime(String(text), seconds))
        setValue(static_cast<int32>(static_cast<uint32>(seconds)));
}

} // namespace Quillmark
