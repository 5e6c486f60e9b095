/*
 * Shows a slider's value by drawing one frame of a film strip in place of the track and a fixed
 * bitmap in place of the handle.
 */
#include "ui/controls/sliders/URibbonSlider.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/drawing/UDrawPort.h"

#include <cmath>

namespace Quillmark {

URibbonSlider::URibbonSlider(
    const URect& frame, int32 style, UValue* value, UFilmStrip* ribbon, int32 cycles, UBitmap* handle)
    : USlider(frame, style, value)
    , m_ribbon(ribbon)
    , m_handleBitmap(handle)
    , m_cycles(cycles)
{
}

int32 URibbonSlider::frameIndexFor(float position) const
{
    if (!m_ribbon)
        return -1;
    double x = position;
    // The fraction restarts for each cycle: with 3 cycles, position 0.5 gives 1.5 and so 0.5 of
    // the strip.
    if (m_cycles > 0)
        x = std::fmod(m_cycles * x, 1.0);
    // Adding 0.5 rounds to the nearest frame: 101 frames at 0.25 give frame 25.
    return static_cast<int32>((m_ribbon->getFrameCount() - 1) * x + 0.5);
}

void URibbonSlider::drawTrack(UDrawPort& port, const URect&)
{
    if (!m_ribbon)
        return;
    int32 index = frameIndexFor(displayPosition());
    m_ribbon->drawFrame(port, Point(0, 0), index, 0);
}

void URibbonSlider::drawHandle(UDrawPort& port, const URect& handle)
{
    if (m_handleBitmap)
        port.drawBitmapAt(m_handleBitmap.get(), Point(handle.left, handle.top), 0);
}

} // namespace Quillmark
