#pragma once

#include "base/core/Types.h"

namespace Quillmark {

// Tells the user text in a modal alert and returns when it is closed. Until the framework
// draws dialogs of its own, the text goes to the debugging output.
void showAlert(const char16* text);

} // namespace Quillmark
