#include "base/core/object/FUID.h"

#include "base/core/string/CharClasses.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/Random.h"

#include <cstdio>
#include <cstring>

namespace Quillmark {

namespace {

// Reads count hexadecimal digits as one number; false when one is not a digit.
bool parseHexNumber(const char8* text, int32 count, uint32& value)
{
    value = 0;
    for (int32 i = 0; i < count; ++i) {
        int32 digit = hexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<uint32>(digit);
    }
    return true;
}

bool hasLength(const char8* text, std::size_t length)
{
    return text && std::strlen(text) == length;
}

} // namespace

FUID::FUID(const char8* bytes)
{
    if (bytes)
        std::memcpy(m_data, bytes, sizeof m_data);
}

void FUID::to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const
{
    l1 = getLong1();
    l2 = getLong2();
    l3 = getLong3();
    l4 = getLong4();
}

uint32 FUID::makeLong(uint32 b1, uint32 b2, uint32 b3, uint32 b4)
{
    return (b1 & 0xFF) << 24 | (b2 & 0xFF) << 16 | (b3 & 0xFF) << 8 | (b4 & 0xFF);
}

void FUID::fromTUID(const TUID bytes)
{
    std::memcpy(m_data, bytes, sizeof m_data);
}

void FUID::toTUID(TUID bytes) const
{
    std::memcpy(bytes, m_data, sizeof m_data);
}

bool FUID::generate()
{
    uint8 bytes[16];
    if (!platform::randomBytes(bytes, sizeof bytes))
        return false;
    // Version 4 (random) in the high nibble of Data3, variant 10xx in Data4 byte 0.
    bytes[7] = static_cast<uint8>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8>((bytes[8] & 0x3F) | 0x80);
    std::memcpy(m_data, bytes, sizeof m_data);
    return true;
}

bool FUID::isValid() const
{
    return *this != FUID();
}

uint64 FUID::getLittleEndian64(int32 offset) const
{
    return static_cast<uint64>(getLittleEndian(offset + 4, 4)) << 32 | getLittleEndian(offset, 4);
}

std::strong_ordering FUID::operator<=>(const FUID& other) const
{
    if (auto order = getLittleEndian64(0) <=> other.getLittleEndian64(0); order != 0)
        return order;
    return getLittleEndian64(8) <=> other.getLittleEndian64(8);
}

void FUID::bytesToHex(char8* out, const uint8* bytes, int32 start, int32 end)
{
    *out = 0;
    for (int32 i = start; i < end; ++i, out += 2)
        std::snprintf(out, 3, "%02X", bytes[i]);
}

bool FUID::hexToBytes(const char8* text, uint8* bytes, int32 start, int32 end)
{
    for (int32 i = start; i < end; ++i, text += 2) {
        uint32 value;
        if (!parseHexNumber(text, 2, value))
            return false;
        bytes[i] = static_cast<uint8>(value);
    }
    return true;
}

bool FUID::parseGroups(const char8* text, const int32 (&places)[5])
{
    FUID parsed;
    uint32 data1, data2, data3;
    if (!parseHexNumber(text + places[0], 8, data1) || !parseHexNumber(text + places[1], 4, data2)
        || !parseHexNumber(text + places[2], 4, data3)
        || !hexToBytes(text + places[3], parsed.m_data, 8, 10)
        || !hexToBytes(text + places[4], parsed.m_data, 10, 16))
        return false;
    parsed.putLittleEndian(0, data1, 4);
    parsed.putLittleEndian(4, data2, 2);
    parsed.putLittleEndian(6, data3, 2);
    *this = parsed;
    return true;
}

void FUID::toString(char8* out) const
{
    if (!out)
        return;
    char8 data4[17];
    bytesToHex(data4, m_data, 8, 16);
    std::snprintf(out, 33, "%08X%04X%04X%s", getLittleEndian(0, 4), getLittleEndian(4, 2),
        getLittleEndian(6, 2), data4);
}

bool FUID::fromString(const char8* text)
{
    if (!hasLength(text, 32))
        return false;
    return parseGroups(text, { 0, 8, 12, 16, 20 });
}

void FUID::toRegistryString(char8* out) const
{
    if (!out)
        return;
    char8 data4Head[5];
    char8 data4Tail[13];
    bytesToHex(data4Head, m_data, 8, 10);
    bytesToHex(data4Tail, m_data, 10, 16);
    std::snprintf(out, 39, "{%08X-%04X-%04X-%s-%s}", getLittleEndian(0, 4), getLittleEndian(4, 2),
        getLittleEndian(6, 2), data4Head, data4Tail);
}

bool FUID::fromRegistryString(const char8* text)
{
    if (!hasLength(text, 38))
        return false;
    return parseGroups(text, { 1, 10, 15, 20, 25 });
}

void FUID::print(char8* out, int32 style) const
{
    constexpr int32 bufferSize = 128;
    const char8* format;
    switch (style) {
    case 0:
        format = "INLINE_UID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
        break;
    case 1:
        format = "DECLARE_UID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
        break;
    case 2:
        format = "FUID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
        break;
    default:
        format = "DECLARE_CLASS_IID (Interface, 0x%08X, 0x%08X, 0x%08X, 0x%08X)";
        break;
    }
    char8 buffer[bufferSize];
    std::snprintf(out ? out : buffer, bufferSize, format, getLong1(), getLong2(), getLong3(), getLong4());
    if (out)
        return;
    platform::debugOutput(buffer);
    platform::debugOutput("\n");
}

} // namespace Quillmark
