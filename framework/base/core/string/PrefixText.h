#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// Reading what follows a prefix in an 8-bit text ("tab3" after "tab"). The prefix is
// compared exactly over its length; null texts have no prefix.

// True, with the text after the prefix in rest, when text begins with prefix.
bool textAfterPrefix(const char8* text, const char8* prefix, String& rest);
// True, with the decimal number that follows prefix in number; false, number -1, when
// text lacks the prefix or no number follows it.
bool numberAfterPrefix(const char8* text, const char8* prefix, int32& number);
// The number that follows prefix, or -1.
int32 numberAfterPrefix(const char8* text, const char8* prefix);

} // namespace Quillmark
