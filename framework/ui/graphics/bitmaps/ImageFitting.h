#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Point;
class Rect;
class UBitmap;
class UDrawDevice;

// Drawing one bitmap into a destination rectangle of a device: centred or scaled keeping
// its aspect, tiled, or cut into three or nine parts whose caps and corners keep their
// size. Everything is drawn through the device's drawBitmap; the clipped forms draw only
// the pieces that meet the clip rectangle. Insets are the widths of the bitmap's left,
// top, right and bottom margins. A missing bitmap draws nothing.

// The modes of drawImageMode and weaveBitmap; any other value draws nothing.
enum WeaveMode : int32 {
    kWeaveTiledHorizontally = 0,
    kWeaveTiledVertically = 1,
    kWeaveThreePartHorizontal = 2,
    kWeaveThreePartVertical = 3,
    kWeaveTiled = 4,
    kWeaveNinePartTiled = 5,
    kWeaveFrameTiled = 6,
    kWeaveNinePartStretched = 9,
    kWeaveFrameStretched = 10,
};

// The insets lowered until left + right fits width and top + bottom fits height: each pair
// loses one from its first, then from its second side, in turns, leaving a side that is at
// 0 or below; a pair that cannot fit ends with both sides at 0 or below.
Rect fitInsets(const Rect& insets, int32 width, int32 height);
// At its size centred when it fits and force is false; otherwise scaled to fit, keeping
// its aspect, centred along the axis it does not fill.
void drawImageKeepAspect(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, bool force);
// Tiles from the destination's left (top) edge, each showing the bitmap's top left part.
void drawImageTiledHorizontally(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip);
void drawImageTiledVertically(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip);
// Rows of tiles from the top left of the part of the destination inside the clip.
void drawImageTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip);
// A band as high as the bitmap: left cap, repeated middle, right cap.
void drawImageThreePartHorizontal(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets);
// A column as wide as the bitmap from the band of sourceHeight rows (-1: the bitmap's
// height) at sourceTop: top cap, repeated middle, bottom cap.
void drawImageThreePartVertical(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets, int32 sourceTop, int32 sourceHeight);
// Corners at their size, edges and centre repeated; the frame form leaves the centre out.
void drawImageNinePartTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets);
void drawImageFrameTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets);
// Insets lowered until they fit, then nine parts scaled into nine; the frame form leaves
// the centre out.
void drawImageNinePartStretched(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets);
void drawImageFrameStretched(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets);
// Tiles over the destination on a grid anchored at offset.
void drawImageTiledFrom(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Point& offset);
// The operation of a WeaveMode.
void drawImageMode(UDrawDevice& device, UBitmap* bitmap, int32 mode, const Rect& destination, const Rect& clip,
    const Rect& insets);
// Draws source over the whole of target in the mode.
void weaveBitmap(UBitmap* source, UBitmap* target, int32 mode, const Rect& insets);

} // namespace Quillmark
