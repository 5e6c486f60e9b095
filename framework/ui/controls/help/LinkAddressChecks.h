#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Light checks of an address before it goes to the browser.

// A scheme before the first ":", and after the first "/" and the character after it a
// text whose part after its last "." (the whole text without one) is not empty.
bool isValidURL(const char16* text);
// A local part before the first "@", and a domain after it whose part after its last "."
// (the whole domain without one) is not empty.
bool isValidMailAddress(const char16* text);

} // namespace Quillmark
