#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// Answered by a host EQ object (the strip module "Channel EQ", a channel's "InputFilter"):
// its frequency response as the equaliser page draws it. Every curve call answers
// kResultOk when it filled its buffer.
class IEQResponse : public FUnknown {
public:
    static constexpr FUID iid { 0x569E89F9, 0xBB984BFF, 0xB4109E38, 0xEF8A50EC };

    // The gain axis of the display, in dB.
    virtual tresult getGainRange(float& lowest, float& highest) = 0;
    // The frequency axis of the display, in Hz.
    virtual tresult getFrequencyRange(float& lowest, float& highest) = 0;
    // The response at count equally spaced columns of the frequency axis, in units of the
    // display's half gain range (0 on the centre line).
    virtual tresult getResponse(int32 count, float* values) = 0;

protected:
    ~IEQResponse() = default;
};

// Queried from an IEQResponse of a multi-band EQ: its bands (0 to 3) and its analyser.
class IEQBandResponse : public IEQResponse {
public:
    static constexpr FUID iid { 0xA679C030, 0x6141436F, 0xB07B6FF0, 0x9277935A };

    // The handle of band: its frequency (Hz) and gain (dB).
    virtual tresult getBandPoint(int32 band, float& frequency, float& gain) = 0;
    // The response of band alone, as getResponse.
    virtual tresult getBandResponse(int32 band, int32 count, float* values) = 0;
    // Analyser curve 0 or 1 at count columns, in dB.
    virtual tresult getSpectrum(int32 curve, int32 count, float* values) = 0;

protected:
    ~IEQBandResponse() = default;
};

} // namespace Quillmark::TrackMixer
