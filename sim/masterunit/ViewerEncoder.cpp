#include "sim/masterunit/ViewerEncoder.h"

#include "sim/masterunit/RfbWire.h"

#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/streams/FMemoryStream.h"
#include "extension/rfb/encoders/EncoderBase.h"

#include <cassert>
#include <cstdint>

namespace sim {

using Quillmark::FMemoryStream;
using Quillmark::OPtr;

static_assert(PanelRegion::kMaxRectangles <= UINT16_MAX, "an update counts its rectangles in 16 bits");

ViewerEncoder::ViewerEncoder(PanelFrame& frame)
    : m_pixels(frame)
{
    [[maybe_unused]] const bool translated = m_translator.setFormats(&m_pixels, PanelPixels::frameFormat(), nullptr);
    assert(translated && "the frame's own format is served");
}

ViewerEncoder::~ViewerEncoder() = default;

bool ViewerEncoder::setFormat(const Quillmark::RFB::PixelFormat& format)
{
    return format.trueColour && m_translator.setFormats(&m_pixels, format, nullptr);
}

bool ViewerEncoder::setEncodings(const std::vector<std::int32_t>& encodings)
{
    return m_encoders.choose(encodings);
}

OPtr<FMemoryStream> ViewerEncoder::update(const PanelRegion& region)
{
    assert(!region.empty() && "an update has pixels");
    OPtr<FMemoryStream> message = Quillmark::adoptRef(new FMemoryStream);
    message->setByteOrder(Quillmark::FStreamer::kBigEndian);
    message->writeUChar8(rfb::kUpdate);
    message->writeUChar8(0);
    message->writeInt16u(std::uint16_t(region.rectangles().size()));
    for (const PanelRect& rect : region.rectangles()) {
        for (const int field : { rect.x, rect.y, rect.width, rect.height })
            message->writeInt16u(std::uint16_t(field));
        const Quillmark::Rect area(rect.x, rect.y, rect.right(), rect.bottom());
        if (!m_encoders.encoder().encode(area, m_translator, *message, nullptr))
            return nullptr;
    }
    if (!message->isValid())
        return nullptr;
    return message;
}

} // namespace sim
