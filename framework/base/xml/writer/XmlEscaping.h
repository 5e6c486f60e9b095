#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Buffer;

// The XML escaping that every writer of the framework shares.
//
// appendXmlText8 appends 8-bit text to buffer. In basic mode the text is UTF-8 (or ASCII):
// ampersand, less-than, greater-than and double quote become XML's named entities, every
// other byte is copied. Otherwise the text is in the ANSI code page and is written as
// UTF-8: those four characters become their named entities, the other characters the
// entity table enables (such as '$', LF and CR) numeric character references, so line
// breaks in attribute values survive a reader's normalisation. False for a null text
// (nothing appended) or when the buffer cannot grow.
bool appendXmlText8(Buffer& buffer, const char8* text, bool basicMode);

// Appends UTF-16 text as UTF-8 with XML's named entities for ampersand, less-than,
// greater-than and double quote. False for a null text or when the buffer cannot grow.
bool appendXmlText16(Buffer& buffer, const char16* text);

} // namespace Quillmark
