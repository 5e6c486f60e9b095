#pragma once

namespace Quillmark {

class URect;
class UDrawPort;

// The translucent black that the bitmap sliders and the range slider views lay over
// themselves while their value is disabled: one fill for the whole program, made the first
// time one is drawn with that rectangle's size and released when the module ends.
namespace DisabledSliderFill {

// The black at 0.4 opacity over the rectangle.
void drawOver(UDrawPort& port, const URect& rect);

} // namespace DisabledSliderFill

} // namespace Quillmark
