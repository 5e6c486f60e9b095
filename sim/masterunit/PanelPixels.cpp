#include "sim/masterunit/PanelPixels.h"

namespace sim {

namespace {

constexpr std::int32_t kComponentMax = 255;
constexpr std::int32_t kRedShift = 16;
constexpr std::int32_t kGreenShift = 8;
constexpr std::int32_t kDepth = 24;

} // namespace

const Quillmark::RFB::PixelFormat& PanelPixels::frameFormat()
{
    static const Quillmark::RFB::PixelFormat format { .bitsPerPixel = PanelFrame::kBytesPerPixel * 8,
        .depth = kDepth,
        .bigEndian = false,
        .trueColour = true,
        .redMax = kComponentMax,
        .greenMax = kComponentMax,
        .blueMax = kComponentMax,
        .redShift = kRedShift,
        .greenShift = kGreenShift,
        .blueShift = 0 };
    return format;
}

void PanelPixels::getSize(std::int32_t& width, std::int32_t& height) const
{
    width = m_frame.width();
    height = m_frame.height();
}

PanelPixels::Locked PanelPixels::lockPixels()
{
    if (m_frame.width() <= 0)
        return {};
    return { m_frame.pixels(), m_frame.width() };
}

} // namespace sim
