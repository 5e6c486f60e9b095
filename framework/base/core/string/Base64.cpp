/*
 * Converts bytes to Base64 text and back. Both encoders size a buffer with base64BufferSize, fill
 * it through encodeInto and hand over the count that was written, since the buffer is larger than
 * the text. Decoding first settles where the padding starts, then turns characters into 6-bit
 * values through a table built at compile time, and delivers bytes only when the whole text has
 * proved valid.
 */
#include "base/core/string/Base64.h"

#include "base/core/string/String.h"

#include <algorithm>
#include <array>

namespace Quillmark {

namespace {

constexpr char8 kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char8 kPad = '=';
// Only the characters from "+" to "z" are looked up; the others of that range are invalid.
constexpr char8 kFirstLooked = '+';
constexpr char8 kLastLooked = 'z';
constexpr uint8 kInvalid = 0xFF;
constexpr int32 kGroupChars = 4;
constexpr int32 kGroupBytes = 3;

// One entry for each character from "+" (43) to "z" (122), 80 in all. Filling with kInvalid first
// matters, because 0 is the valid value of "A".
constexpr std::array<uint8, kLastLooked - kFirstLooked + 1> makeDecodeTable()
{
    std::array<uint8, kLastLooked - kFirstLooked + 1> table {};
    for (uint8& entry : table)
        entry = kInvalid;
    for (int32 value = 0; value < 64; ++value)
        table[size_t(kAlphabet[value] - kFirstLooked)] = uint8(value);
    return table;
}

constexpr std::array<uint8, kLastLooked - kFirstLooked + 1> kDecodeTable = makeDecodeTable();

// Where the padding starts (length when there is none); -1 when a "=" stands too early or
// is followed by another character.
int32 paddingStart(const char8* text, int32 length)
{
    const char8* pad = std::find(text, text + length, kPad);
    if (pad == text + length)
        return length;
    const auto start = int32(pad - text);
    // At most two "=" may end the text: "TQ==" gives 2, while "TQ=A" and "T===" give -1. Empty
    // text never gets here, as its end was found above.
    if (start < length - 2 || !std::all_of(pad, text + length, [](char8 c) { return c == kPad; }))
        return -1;
    return start;
}

// Writes the characters of size bytes to out, which has room for them; answers their count.
int32 encodeInto(const uint8* bytes, int32 size, uint8* out)
{
    int32 written = 0;
    // Three bytes fill 24 bits, read out as four 6-bit indexes from the top. A short last group
    // keeps zero bits for its absent bytes and shows "=" in their places: the single byte 0x4D
    // gives indexes 19 and 16, so "TQ==".
    for (int32 i = 0; i < size; i += kGroupBytes) {
        uint32 group = uint32(bytes[i]) << 16;
        if (i + 1 < size)
            group |= uint32(bytes[i + 1]) << 8;
        if (i + 2 < size)
            group |= bytes[i + 2];
        out[written++] = uint8(kAlphabet[(group >> 18) & 63]);
        out[written++] = uint8(kAlphabet[(group >> 12) & 63]);
        out[written++] = uint8(i + 1 < size ? kAlphabet[(group >> 6) & 63] : kPad);
        out[written++] = uint8(i + 2 < size ? kAlphabet[group & 63] : kPad);
    }
    return written;
}

} // namespace

void appendBase64(const void* data, int32 size, String& out)
{
    std::vector<uint8> buffer = base64BufferSize(size, true);
    // Covers zero and negative sizes, so data is not touched then and out stays as it was.
    if (buffer.empty())
        return;
    const int32 written = encodeInto(static_cast<const uint8*>(data), size, buffer.data());
    out.append(reinterpret_cast<const char8*>(buffer.data()), written);
}

bool decodeBase64Char(char8& c)
{
    // The range test must come before the lookup, as it keeps the index inside the table. "="
    // passes it but has no value there, so it is refused below.
    if (c < kFirstLooked || c > kLastLooked)
        return false;
    const uint8 value = kDecodeTable[size_t(c - kFirstLooked)];
    if (value == kInvalid)
        return false;
    c = char8(value);
    return true;
}

bool decodeBase64(const char8* text, int32 length, std::vector<uint8>& bytes)
{
    // Null text is accepted with length 0 only, which succeeds and appends nothing.
    if (length < 0 || length % kGroupChars != 0 || (length > 0 && !text))
        return false;
    const int32 end = paddingStart(text, length);
    if (end < 0)
        return false;
    std::vector<uint8> decoded = base64BufferSize(length, false);
    size_t written = 0;
    uint32 group = 0;
    int32 held = 0;
    for (int32 i = 0; i < end; ++i) {
        char8 c = text[i];
        if (!decodeBase64Char(c))
            return false;
        group = group << 6 | uint8(c);
        if (++held == kGroupChars) {
            decoded[written++] = uint8(group >> 16);
            decoded[written++] = uint8(group >> 8);
            decoded[written++] = uint8(group);
            group = 0;
            held = 0;
        }
    }
    // A padded group: two characters give one byte, three give two.
    if (held == 2) {
        // Two characters hold 12 bits, of which the upper 8 are the byte: "TQ" gives 0x4D0, and
        // shifting by 4 leaves 0x4D. The low bits are dropped without a test.
        decoded[written++] = uint8(group >> 4);
    } else if (held == 3) {
        decoded[written++] = uint8(group >> 10);
        decoded[written++] = uint8(group >> 2);
    } else if (held != 0) {
        return false;
    }
    // Only the written part is taken, as the buffer has at least one byte more. Appending last
    // keeps bytes unchanged on every failure above.
    bytes.insert(bytes.end(), decoded.begin(), decoded.begin() + std::ptrdiff_t(written));
    return true;
}

std::vector<uint8> base64BufferSize(int32 textLength, bool encode)
{
    if (textLength <= 0)
        return {};
    // Widened so that n + 2 and the product cannot overflow for lengths near the int32 limit.
    // Encoding 5 bytes gives 7 / 3 * 4 + 1 = 9: eight characters and one spare zero.
    const int64 n = textLength;
    return std::vector<uint8>(size_t(encode ? (n + 2) / 3 * 4 + 1 : n / 4 * 3 + 1), 0);
}

bool String::toBase64()
{
    if (isEmpty())
        return false;
    // Must precede the width test: asking for narrow text makes a wide string convert itself, and
    // a string that is still wide afterwards could not be converted.
    const char8* text = narrowText();
    if (isWideString())
        return false;
    std::vector<uint8> buffer = base64BufferSize(length(), true);
    if (buffer.empty())
        return false;
    const int32 written = encodeInto(reinterpret_cast<const uint8*>(text), length(), buffer.data());
    assign(reinterpret_cast<const char8*>(buffer.data()), written);
    return true;
}

bool String::fromBase64()
{
    if (isEmpty())
        return false;
    const char8* text = narrowText();
    if (isWideString())
        return false;
    std::vector<uint8> bytes;
    if (!decodeBase64(text, int32(length()), bytes))
        return false;
    // The explicit count lets decoded zero bytes stay in the string instead of ending it.
    assign(reinterpret_cast<const char8*>(bytes.data()), int32(bytes.size()), false);
    return true;
}

} // namespace Quillmark
