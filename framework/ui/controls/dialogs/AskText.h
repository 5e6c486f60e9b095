#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;
class UValue;

// The standard input dialogs: each runs a UCommonDialog modally with one input control
// beside label, under title, and answers what the user confirmed. Cancel, Esc or closing
// the window answers 0 (numbers) or false and leaves the outputs as they were.

// A whole number within minimum and maximum, starting at value; 0 when cancelled.
int32 askInteger(const char16* title, const char16* label, int32 value, int32 minimum, int32 maximum);
// A number with three decimals within minimum and maximum; 0 when cancelled.
float askFloat(const char16* title, const char16* label, float value, float minimum, float maximum);
// One line of text starting with text; the confirmed text is written back. password: a
// password field. With a skin template "CommonDialog" the template's "userinput" view
// edits it; without one the dialog may only grow wider (up to kMaximumTextWidth).
bool askText(const char16* title, const char16* label, String& text, bool password = false);
bool askPassword(const char16* title, const char16* label, String& text);
// A text typed or picked from choices (the menu value of a combo box, may be null),
// starting with text; the confirmed text goes to out.
bool askChoice(const char16* title, const char16* label, const char16* text, String& out, UValue* choices);
// A name and a password under message (may be null), pre-filled with name and password
// (each may be null); the confirmed texts go to nameOut and passwordOut. It is also the
// HTTP client's login prompt, installed by the start procedure "UCommonDialog".
bool askLogin(const char16* title, const char16* message, const char16* name, const char16* password, String& nameOut,
    String& passwordOut);

// The widest the text dialog without template grows.
constexpr int32 kMaximumTextWidth = 1000;

} // namespace Quillmark
