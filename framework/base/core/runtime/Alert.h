#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The icon of an alert.
enum AlertIcon : int32 {
    kAlertWarning = 0,
    kAlertQuestion = 1,
    kAlertInformation = 2,
};

// Shows the user a text and returns when it is dismissed: the alert box shows it as a
// warning when the user interface installed one; else a handler installed here takes it;
// else it goes to the debugging output.
using AlertHandler = void (*)(const char16* text);

void showAlert(const char16* text);

// Installs handler for every later one-text alert; null restores the default way. Returns
// the handler installed before.
AlertHandler setAlertHandler(AlertHandler handler);

// Asks the user with a message, an icon and up to three buttons (title1 null: "OK"), and,
// when notAgain is given, a box to tick against showing the alert again, whose state is
// written there when it changes. Answers the button pressed (1 to 3), 0 when the alert was
// dismissed without one.
//
// Without an alert box the message goes to the one-text handler or the debugging output
// and the answer is 1.
using AlertBoxHandler = int32 (*)(const char16* message, int32 icon, const char16* title1,
    const char16* title2, const char16* title3, bool* notAgain);

int32 showAlert(const char16* message, int32 icon, const char16* title1, const char16* title2 = nullptr,
    const char16* title3 = nullptr, bool* notAgain = nullptr);

// Installs the alert box; null removes it. Returns the one installed before.
AlertBoxHandler setAlertBoxHandler(AlertBoxHandler handler);

} // namespace Quillmark
