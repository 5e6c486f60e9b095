#pragma once

#include "sim/masterunit/PanelFrame.h"
#include "sim/masterunit/PanelPixels.h"
#include "sim/masterunit/PanelRegion.h"

#include "base/core/object/OPtr.h"
#include "extension/rfb/encoders/EncoderChoice.h"
#include "extension/rfb/encoders/PixelFormat.h"
#include "extension/rfb/encoders/PixelTranslator.h"

#include <cstdint>
#include <vector>

namespace Quillmark {
class FMemoryStream;
}

namespace sim {

// One relay viewer's updates, made as the unit's firmware makes them: by the framebuffer
// server's own pixel translation and encoders, in the viewer's pixel format and in the
// encoding that the server would choose from the viewer's list, its first of raw, hextile and
// ZRLE (raw when it names none), as the server chooses it (RFB::EncoderChoice): a ZRLE
// viewer's zlib stream lasts as long as the viewer, however often it switches away and back.
// A new one sends raw in the frame's format. Used under the frame's lock.
class ViewerEncoder {
public:
    explicit ViewerEncoder(PanelFrame& frame);
    ~ViewerEncoder();
    ViewerEncoder(const ViewerEncoder&) = delete;
    ViewerEncoder& operator=(const ViewerEncoder&) = delete;

    const Quillmark::RFB::PixelFormat& format() const { return m_translator.clientFormat(); }
    // False for a format that the relay does not serve (a colour map, or one the translator
    // cannot serve): the viewer is to be closed.
    bool setFormat(const Quillmark::RFB::PixelFormat& format);
    // True when the choice changed the encoding.
    bool setEncodings(const std::vector<std::int32_t>& encodings);
    std::int32_t encoding() const { return m_encoders.number(); }
    // A FramebufferUpdate message of the region's rectangles, which lie within the frame;
    // null when it could not be made.
    Quillmark::OPtr<Quillmark::FMemoryStream> update(const PanelRegion& region);

private:
    PanelPixels m_pixels;
    Quillmark::RFB::PixelTranslator m_translator;
    Quillmark::RFB::EncoderChoice m_encoders;
};

} // namespace sim
