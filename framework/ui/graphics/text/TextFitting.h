#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Rect;
class String;
class UDrawDevice;

// How fitText shortens a text.
enum class TextFitMode : int32 {
    kEnd = 0, // prefix, "..." and the last two characters
    kMiddle = 1, // blanks out, then "..." in the middle
    kPath = 2, // root, first folder, "..." and as many last elements as fit
    kSqueeze = 3, // blanks, vowels, then other lowercase letters out, then kMiddle
    kAuto = 4, // kSqueeze below 90 pixels, else kMiddle
};

// Shortens a single-line text in place until its width on device is less than the width
// of rect. A text that fits already stays. False, with the text unchanged, for a text of
// fewer than 8 characters; true otherwise.
bool fitText(UDrawDevice& device, String& text, const Rect& rect, TextFitMode mode);

} // namespace Quillmark
