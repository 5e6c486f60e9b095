/*
 * Paints colour bars above a chequer, and gives the colour of a single pixel by the same bar and
 * square arithmetic. A change to the layout has to be made in both draw and colourAt. Each draw
 * repaints the whole view, whatever part was asked for.
 */
#include "extension/masterunit/framebuffer/JMU_PanelPattern.h"

#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include <array>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr std::array<uint32, JMU_PanelPattern::kBarCount> kBarColours { 0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF,
    0xFF00FF00, 0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF000000 };
constexpr uint32 kDarkSquare = 0xFF202020;
constexpr uint32 kLightSquare = 0xFFC0C0C0;

} // namespace

JMU_PanelPattern::JMU_PanelPattern(int32 width, int32 height)
    : UView(URect(0, 0, width, height), nullptr)
{
}

uint32 JMU_PanelPattern::colourAt(int32 x, int32 y, int32 width)
{
    // Squares alternate with the sum of column and row: at y 400, x 0 gives 0 and is dark, x 40
    // gives 1 and is light.
    if (y >= kChequerTop)
        return (x / kSquare + (y - kChequerTop) / kSquare) % 2 ? kLightSquare : kDarkSquare;
    const int32 barWidth = width / kBarCount;
    // A width below 8 makes the bar width 0, which must not be divided by.
    const int32 bar = barWidth > 0 ? x / barWidth : 0;
    // Division leaves a remainder at the right edge: for width 1285 a bar is 160 wide, so x 1284
    // gives 8 and is held to the last bar, 7.
    return kBarColours[size_t(bar < kBarCount ? bar : kBarCount - 1)];
}

bool JMU_PanelPattern::draw(const URect&)
{
    const int32 width = getWidth();
    const int32 height = getHeight();
    const int32 barWidth = width / kBarCount;
    UDrawPort port(this);
    for (int32 bar = 0; bar < kBarCount; ++bar) {
        // The last bar takes that remainder, from 1120 to 1285 in the same case.
        const int32 right = bar == kBarCount - 1 ? width : (bar + 1) * barWidth;
        port.setBrush(UBrush(UColor(kBarColours[size_t(bar)])));
        port.fillRect(Rect(bar * barWidth, 0, right, kChequerTop < height ? kChequerTop : height));
    }
    for (int32 top = kChequerTop; top < height; top += kSquare) {
        for (int32 left = 0; left < width; left += kSquare) {
            // The top left pixel speaks for its whole square, because the loops step in squares
            // from kChequerTop just as colourAt counts them.
            port.setBrush(UBrush(UColor(colourAt(left, top, width))));
            port.fillRect(Rect(left, top, left + kSquare, top + kSquare));
        }
    }
    return true;
}

} // namespace JMU
