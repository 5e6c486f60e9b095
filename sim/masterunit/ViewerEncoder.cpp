#include "sim/masterunit/ViewerEncoder.h"

#include "sim/masterunit/RfbWire.h"

#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/streams/FMemoryStream.h"
#include "extension/rfb/EncoderBase.h"

#include <cassert>

namespace sim {

using Quillmark::FMemoryStream;
using Quillmark::OPtr;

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

OPtr<FMemoryStream> ViewerEncoder::update(const PanelRect& rect)
{
    assert(!rect.empty() && "an update has pixels");
    OPtr<FMemoryStream> message = Quillmark::adoptRef(new FMemoryStream);
    message->setByteOrder(Quillmark::FStreamer::kBigEndian);
    message->writeUChar8(rfb::kUpdate);
    message->writeUChar8(0);
    message->writeInt16u(1);
    for (const int field : { rect.x, rect.y, rect.width, rect.height })
        message->writeInt16u(std::uint16_t(field));
    const Quillmark::Rect area(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    if (!m_encoders.encoder().encode(area, m_translator, *message, nullptr) || !message->isValid())
        return nullptr;
    return message;
}

} // namespace sim
