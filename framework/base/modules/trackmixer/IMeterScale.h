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

    // The fraction (0 at the bottom, 1 at the top) of the meter's height that level reaches
    // on the scale.
    virtual double fractionOfLevel(double level, int32 scale) = 0;

protected:
    ~IMeterScale() = default;
};

} // namespace Quillmark::TrackMixer
