#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Shows the user a text and returns when it is dismissed. What shows it belongs to the user
// interface, which installs its handler here; without one the text goes to the debugging
// output.
using AlertHandler = void (*)(const char16* text);

void showAlert(const char16* text);

// Installs handler for every later alert; null restores the debugging output. Returns the
// handler installed before.
AlertHandler setAlertHandler(AlertHandler handler);

} // namespace Quillmark
