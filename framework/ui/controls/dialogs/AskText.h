#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// The text-input dialog: asks for one line of text under title, beside label, starting
// with initial (may be null). Modal; true with the typed text in text when confirmed,
// false (text unchanged) when cancelled.
bool askText(const char16* title, const char16* label, const char16* initial, String& text);

} // namespace Quillmark
