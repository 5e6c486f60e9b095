#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class String;

// Base64 of RFC 4648: the standard alphabet "A"-"Z", "a"-"z", "0"-"9", "+", "/", and "="
// padding to groups of four characters. Byte buffers carry their length, so zero bytes
// travel like any other; String::toBase64 and String::fromBase64 convert a string in place.

// Appends the Base64 form of size bytes to out as 8-bit text.
void appendBase64(const void* data, int32 size, String& out);

// The bytes that length characters of Base64 text encode, appended to bytes. False, bytes
// unchanged, when the length is not a multiple of four, a "=" stands before the last two
// places or is followed by anything but "=", or a character lies outside the alphabet.
bool decodeBase64(const char8* text, int32 length, std::vector<uint8>& bytes);

// Replaces c by its 6-bit value; false, c unchanged, for a character outside the alphabet.
bool decodeBase64Char(char8& c);

// A zeroed buffer for converting text of textLength bytes: (n + 2) / 3 * 4 + 1 bytes for
// encoding, n / 4 * 3 + 1 for decoding; empty for empty text.
std::vector<uint8> base64BufferSize(int32 textLength, bool encode);

} // namespace Quillmark
