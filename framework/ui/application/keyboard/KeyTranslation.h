#pragma once

namespace platform {
struct KeyEvent;
}

namespace Quillmark {

struct UKeyCode;

// Turns a key event into the framework's key: the virtual key of the key's symbol (digits
// and letters by the key itself, whatever Shift makes of them), the character it types
// (Control's control characters replaced by the key's own character, other control
// characters but tab, line feed and carriage return dropped) and the controller's
// modifiers, refreshed from the event. False for Caps Lock and for a key that has neither
// a character nor a virtual key.
bool translateKeyMessage(const platform::KeyEvent& event, UKeyCode& key);

} // namespace Quillmark
