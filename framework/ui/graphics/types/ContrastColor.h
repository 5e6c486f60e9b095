#pragma once

namespace Quillmark {

class UColor;

// A colour that stands out on color: the same hue, the lightness turned round and the
// saturation scaled with it (each kept within 5..250 of 255).
UColor getContrastColor(const UColor& color);

} // namespace Quillmark
