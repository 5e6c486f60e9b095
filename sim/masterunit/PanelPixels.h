#pragma once

#include "sim/masterunit/PanelFrame.h"

#include "extension/rfb/encoders/IFramebufferPixels.h"
#include "extension/rfb/encoders/PixelFormat.h"

#include <cstdint>

namespace sim {

// The relay's copy of the panel as the framebuffer server's pixel translator reads it: the
// frame's pixels in the frame's format (32 bits, depth 24, little-endian true colour, red in
// bits 16 to 23), rows unpadded. Read under the frame's lock, which its reader holds from
// lockPixels to unlockPixels; the pixels are there as long as the frame has any.
class PanelPixels final : public Quillmark::RFB::IFramebufferPixels {
public:
    explicit PanelPixels(PanelFrame& frame)
        : m_frame(frame)
    {
    }

    // The frame's format, which a viewer is sent until it asks for another.
    static const Quillmark::RFB::PixelFormat& frameFormat();

    const Quillmark::RFB::PixelFormat& getPixelFormat() const override { return frameFormat(); }
    void getSize(std::int32_t& width, std::int32_t& height) const override;
    Locked lockPixels() override;
    // Nothing to release: the frame's lock, which the reader holds, keeps the pixels.
    void unlockPixels() override { }

private:
    PanelFrame& m_frame;
};

} // namespace sim
