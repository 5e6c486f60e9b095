#pragma once

#include "base/core/object/Types.h"

// In-place editing of a text of the given length by kinds of characters. Each function
// writes the terminator at the new length; the trimming and removing ones answer the new
// length.
namespace Quillmark {

using CharTest8 = bool (*)(char8);
using CharTest16 = bool (*)(char16);

// Drops the leading and trailing characters whose test answers flag.
int32 trimText8(char8* text, int32 length, CharTest8 test, bool flag);
int32 trimText16(char16* text, int32 length, CharTest16 test, bool flag);
// Drops every character whose test answers flag.
int32 removeClassText8(char8* text, int32 length, CharTest8 test, bool flag);
int32 removeClassText16(char16* text, int32 length, CharTest16 test, bool flag);
// Drops every character that occurs in the terminated set.
int32 removeCharsInText8(char8* text, int32 length, const char8* set);
int32 removeCharsInText16(char16* text, int32 length, const char16* set);
// Replaces every character that occurs in the set; true when something was replaced.
bool replaceCharsInText8(char8* text, int32 length, const char8* set, char8 replacement);
bool replaceCharsInText16(char16* text, int32 length, const char16* set, char16 replacement);

} // namespace Quillmark
