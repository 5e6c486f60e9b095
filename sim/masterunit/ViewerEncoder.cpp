#include "sim/masterunit/ViewerEncoder.h"

#include "sim/masterunit/RfbWire.h"

#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/streams/FMemoryStream.h"
#include "extension/rfb/EncoderBase.h"
#include "extension/rfb/EncoderRegistry.h"

#include <algorithm>
#include <cassert>

namespace sim {

using Quillmark::FMemoryStream;
using Quillmark::OPtr;
using Quillmark::RFB::EncoderRegistry;

ViewerEncoder::ViewerEncoder(PanelFrame& frame)
    : m_pixels(frame)
    , m_encoder(EncoderRegistry::createEncoder(rfb::kRawEncoding))
    , m_encoding(rfb::kRawEncoding)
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
    const auto first = std::find_if(encodings.begin(), encodings.end(), EncoderRegistry::isSupported);
    const std::int32_t chosen = first == encodings.end() ? rfb::kRawEncoding : *first;
    if (chosen == m_encoding)
        return false;
    m_encoder = EncoderRegistry::createEncoder(chosen);
    m_encoding = chosen;
    assert(m_encoder && "the server makes every encoding it has");
    return true;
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
    if (!m_encoder->encode(area, m_translator, *message) || !message->isValid())
        return nullptr;
    return message;
}

} // namespace sim
