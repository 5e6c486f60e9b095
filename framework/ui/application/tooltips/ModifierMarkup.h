#pragma once

namespace Quillmark {

class String;

// Rewrites the first bracket group of a tip text that names modifier keys or a click:
// "ALT", "SHIFT" and "CTRL" become the modifiers' display names, "CLICK" the translated
// word for a click, and the brackets become angle brackets ("Zoom [CTRL CLICK]" shows as
// "Zoom <Ctrl Click>"). The words are found case-insensitively; a group without any of
// them keeps its brackets. True when the text changed.
bool expandModifierMarkup(String& text);

} // namespace Quillmark
