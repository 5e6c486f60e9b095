#pragma once

namespace Quillmark {

class UCheckBoxBase;
class UDrawPort;
class URect;

enum class SquareMark { kCheck,
    kCross };

// The box of the square kinds: the scheme's bevel frame, sunken while disabled or pressed,
// and while on the mark inside it, 3 pixels in.
void drawSquareBox(UCheckBoxBase& control, UDrawPort& port, const URect& box, SquareMark mark);

} // namespace Quillmark
