#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The host's meter scale: how far up a meter of the scale a level reaches. Asked for from
// the host context.
class IMeterScale : public FUnknown {
public:
    static constexpr FUID iid { 0x6C3D58E1, 0x4F2A4B9D, 0x8E71C0A4, 0x1D95B372 };

    // The scale of the channel displays' meter bars.
    static constexpr int32 kDisplayBar = 1001;
    // The touch panel's meters on the standard scale (0 dB near the top), and on the scale
    // with headroom up to +6 dB and down to -72 dB (the mixer's gain properties 2.0 and 4.0).
    static constexpr int32 kPanelStandard = 1002;
    static constexpr int32 kPanelHeadroom = 1003;

    // The fraction (0 at the bottom, 1 at the top) of the meter's height that level reaches
    // on the scale: on kDisplayBar a level of 0 to 1, on the panel's scales decibels.
    virtual double fractionOfLevel(double level, int32 scale) = 0;

protected:
    ~IMeterScale() = default;
};

} // namespace Quillmark::TrackMixer
