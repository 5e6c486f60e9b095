#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The host's conversion between a volume's normalised value (0-1) and its linear gain, for
// a fader scale (1 when "PLX Mixer" reports a scale other than 2.0, else 0). Asked for from
// the host context.
class IGainConverter : public FUnknown {
public:
    static constexpr FUID iid { 0x2B0FD02F, 0x12D443DA, 0x8473F3B0, 0xA219F417 };

    virtual double gainFromNormalized(double normalized, int32 scale) = 0;
    virtual double normalizedFromGain(double gain, int32 scale) = 0;
    // The normalised value of unity gain.
    virtual double unityGain(int32 scale) = 0;

protected:
    ~IGainConverter() = default;
};

} // namespace Quillmark::TrackMixer
