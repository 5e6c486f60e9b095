#pragma once

#include "base/core/object/Types.h"

#include <bit>
#include <compare>

namespace Quillmark {

// The 16 raw bytes of an id.
using TUID = char8[16];

// A 16-byte class or interface id, stored in COM GUID byte order: Data1 (4 bytes) and Data2
// and Data3 (2 bytes each) little-endian, then the eight Data4 bytes.
//
// In source code an id is written as four words: l1 = Data1, l2 = Data2 << 16 | Data3,
// l3 and l4 = Data4 bytes 0-3 and 4-7 read big-endian.
class FUID {
public:
    constexpr FUID() = default;
    // Copies 16 raw bytes; null gives the empty id.
    explicit FUID(const char8* bytes);
    constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
    {
        putLittleEndian(0, l1, 4);
        putLittleEndian(4, l2 >> 16, 2);
        putLittleEndian(6, l2 & 0xFFFF, 2);
        putBigEndian(8, l3);
        putBigEndian(12, l4);
    }

    void from4Int(uint32 l1, uint32 l2, uint32 l3, uint32 l4) { *this = FUID(l1, l2, l3, l4); }
    void to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const;
    constexpr uint32 getLong1() const { return getLittleEndian(0, 4); }
    constexpr uint32 getLong2() const { return getLittleEndian(4, 2) << 16 | getLittleEndian(6, 2); }
    constexpr uint32 getLong3() const { return getBigEndian(8); }
    constexpr uint32 getLong4() const { return getBigEndian(12); }
    static uint32 makeLong(uint32 b1, uint32 b2, uint32 b3, uint32 b4);

    void fromTUID(const TUID bytes);
    void toTUID(TUID bytes) const;

    // Makes a new random (version 4) id; false, with the id unchanged, when no random bytes
    // could be had.
    bool generate();
    bool isValid() const;

    // By the two 8-byte halves: two compares instead of one per byte, as a query compares
    // ids for every interface it checks.
    constexpr bool operator==(const FUID& other) const
    {
        const Halves mine = std::bit_cast<Halves>(m_data);
        const Halves theirs = std::bit_cast<Halves>(other.m_data);
        return ((mine.first ^ theirs.first) | (mine.second ^ theirs.second)) == 0;
    }
    // Orders by the first eight bytes as one little-endian number, then the last eight.
    std::strong_ordering operator<=>(const FUID& other) const;

    // 32 hexadecimal digits; out takes 33 characters, nothing is written when it is null.
    void toString(char8* out) const;
    // Reads exactly 32 hexadecimal digits; false, with the id unchanged, for anything else.
    bool fromString(const char8* text);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; out takes 39 characters, nothing is written
    // when it is null.
    void toRegistryString(char8* out) const;
    // Reads the braced form (exactly 38 characters; the brace and dash places are not
    // checked); false, with the id unchanged, for a wrong length or a non-hexadecimal digit.
    bool fromRegistryString(const char8* text);
    // A line of source text naming the id: style 0 "INLINE_UID", 1 "DECLARE_UID", 2 "FUID",
    // any other "DECLARE_CLASS_IID (Interface, ...)". out takes 128 characters; when it is
    // null the line goes to the debugging output.
    void print(char8* out, int32 style) const;

private:
    constexpr void putLittleEndian(int32 offset, uint32 value, int32 size)
    {
        for (int32 i = 0; i < size; ++i)
            m_data[offset + i] = static_cast<uint8>(value >> (8 * i));
    }
    constexpr void putBigEndian(int32 offset, uint32 value)
    {
        for (int32 i = 0; i < 4; ++i)
            m_data[offset + i] = static_cast<uint8>(value >> (8 * (3 - i)));
    }
    constexpr uint32 getLittleEndian(int32 offset, int32 size) const
    {
        uint32 value = 0;
        for (int32 i = size - 1; i >= 0; --i)
            value = value << 8 | m_data[offset + i];
        return value;
    }
    constexpr uint32 getBigEndian(int32 offset) const
    {
        uint32 value = 0;
        for (int32 i = 0; i < 4; ++i)
            value = value << 8 | m_data[offset + i];
        return value;
    }
    uint64 getLittleEndian64(int32 offset) const;

    // out becomes the bytes of positions start up to end (excluded) as "%02X" each.
    static void bytesToHex(char8* out, const uint8* bytes, int32 start, int32 end);
    // Reads two hexadecimal digits of text per position from start up to end (excluded);
    // false when a digit is not hexadecimal.
    static bool hexToBytes(const char8* text, uint8* bytes, int32 start, int32 end);
    // Reads the three numeric groups and the eight Data4 bytes from their places in text.
    bool parseGroups(const char8* text, const int32 (&places)[5]);

    struct Halves {
        uint64 first;
        uint64 second;
    };

    uint8 m_data[16] {};
};

} // namespace Quillmark
