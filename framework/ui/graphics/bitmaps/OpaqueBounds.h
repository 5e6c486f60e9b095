#pragma once

namespace Quillmark {

class Rect;
class UBitmap;

// Shrinks rect (clipped to the bitmap) to the smallest rectangle holding every pixel whose
// alpha exceeds threshold x 255 (truncated); leaves it as it was when none does.
void getOpaqueBounds(UBitmap& bitmap, Rect& rect, float threshold);

} // namespace Quillmark
