#pragma once

#include "base/core/object/Types.h"

// The byte form in which framework objects store a string in a stream: an int32 count of
// the bytes that follow (0 for an empty string), then the bytes. 8-bit text is written with
// its terminator (count = length + 1); UTF-16 text as UTF-8 with its terminator and the
// mark EF BB BF after it (count = UTF-8 length + 4). String::readFromStream reads the form.
namespace Quillmark {

class CmStreamContext;
class FStreamer;
class String;

// 8-bit text of count characters (-1: up to the terminator), which must be terminated at
// count. False when a write fell short.
bool writeText8ToStreamer(FStreamer& stream, const char8* text, int32 count);
// UTF-16 text of count units (-1: up to the terminator). False, with nothing written, when
// the text does not convert, and when a write fell short.
bool writeText16ToStreamer(FStreamer& stream, const char16* text, int32 count);
// String::readFromStream on the context's stream; false without a stream.
bool readStringFromStreamer(String& string, CmStreamContext& context);

} // namespace Quillmark
