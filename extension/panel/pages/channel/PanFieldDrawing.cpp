/*
 * Paints the shared parts of the panner fields straight onto the caller's draw device, keeping no
 * state between calls. Positions and volumes come in normalized and are turned into pixels of the
 * fixed areas, rounded to the nearest pixel but not clamped, so callers keep them within 0 to 1.
 */
#include "extension/panel/pages/channel/PanFieldDrawing.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"

#include <numbers>

using namespace Quillmark;

namespace PanFieldDrawing {

namespace {

constexpr float kFullTurn = 360;
constexpr uint16 kVeilAlpha = 0x3333;
constexpr int32 kVeilRadius = 12;
constexpr int32 kNeedleWidth = 2;

void fillDisc(UDrawDevice& port, const Rect& rect, StandardColor colour)
{
    UBrush brush(colour);
    brush.setAntialias(true);
    port.setBrush(brush);
    port.fillArc(rect, 0, kFullTurn);
}

} // namespace

int32 fieldX(double position)
{
    // Position 0 gives 278, 0.5 gives 389 (the listener's x) and 1 gives 500.
    return kDotArea.left + int32(position * kFieldWidth + 0.5);
}

void drawHandle(UDrawDevice& port, const Point& centre, StandardColor colour)
{
    fillDisc(port, Rect(centre.x - 4, centre.y - 4, centre.x + 4, centre.y + 4), colour);
    // Drawn second, or the coloured disc would cover it.
    fillDisc(port, Rect(centre.x - 1, centre.y - 1, centre.x + 1, centre.y + 1), kBlack);
}

void drawNeedle(UDrawDevice& port, int32 x)
{
    port.setPen(UPen(UColor(kBlack70), kNeedleWidth, true));
    port.moveTo(Point(x, kDotArea.top));
    port.lineTo(kListener);
}

void drawBypassVeil(UDrawDevice& port)
{
    const UColor yellow(kYellow);
    UBrush veil(UColor(yellow.getRed(), yellow.getGreen(), yellow.getBlue(), kVeilAlpha));
    veil.setAntialias(true);
    port.setBrush(veil);
    port.fillRoundRect(kFrame, kVeilRadius);
}

void drawVolumeIndex(UDrawDevice& port, UBitmap* index, const Rect& strip, double volume)
{
    if (!index)
        return;
    port.setClipRect(strip);
    // The index's own height is taken off so that it stays inside the strip at both ends. The
    // strip is 226 high: an index 26 high travels 200, and volume 0.25 puts its top at 129 + 150 =
    // 279.
    const int32 travel = strip.bottom - strip.top - index->getHeight();
    port.drawBitmapAt(index, Point(strip.left, strip.top + int32(travel * (1 - volume) + 0.5)), 0);
}

} // namespace PanFieldDrawing
