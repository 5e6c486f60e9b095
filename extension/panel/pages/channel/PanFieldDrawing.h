#pragma once

#include "ui/graphics/types/StandardColor.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"

namespace Quillmark {
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// What the field panner pages (stereo, square field, MIDI) draw alike: the field's areas, a
// handle (a disc with a black centre), the yellow veil of a bypassed panner, a needle, and
// the volume index beside the meter.
namespace PanFieldDrawing {

// The area that takes touches, the frame that is redrawn and veiled, and the dot area.
inline constexpr Quillmark::Rect kTouchArea { 268, 100, 510, 342 };
inline constexpr Quillmark::Rect kFrame { 274, 106, 504, 336 };
inline constexpr Quillmark::Rect kDotArea { 278, 110, 500, 332 };
inline constexpr Quillmark::int32 kFieldWidth = 222;
inline constexpr Quillmark::Point kListener { 389, 252 };
inline constexpr Quillmark::Rect kMeterRect { 543, 133, 620, 351 };
inline constexpr Quillmark::Rect kIndexStrip { 620, 129, 625, 355 };

// The x of a normalized position on the field's width.
Quillmark::int32 fieldX(double position);
// A handle disc (8 pixels) in colour around centre with its black centre dot.
void drawHandle(Quillmark::UDrawDevice& port, const Quillmark::Point& centre, Quillmark::StandardColor colour);
// The line from a top handle to the listener point.
void drawNeedle(Quillmark::UDrawDevice& port, Quillmark::int32 x);
void drawBypassVeil(Quillmark::UDrawDevice& port);
// The volume index on strip at the normalized volume.
void drawVolumeIndex(Quillmark::UDrawDevice& port, Quillmark::UBitmap* index, const Quillmark::Rect& strip,
    double volume);

} // namespace PanFieldDrawing
