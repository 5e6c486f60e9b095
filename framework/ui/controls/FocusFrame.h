#pragma once

namespace Quillmark {

class Rect;
class UDrawPort;

// The focus mark of the switches and check boxes: a black dotted frame whose lines run on
// the box's edges, right and bottom included.
void drawFocusFrame(UDrawPort& port, const Rect& box);

} // namespace Quillmark
