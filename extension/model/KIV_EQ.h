#pragma once

#include "extension/model/KIV_SubDevice.h"

namespace Quillmark::TrackMixer {
class IEQResponse;
}

// The channel's four-band equaliser (part kind 1): the EQ values of the channel
// (positions 0 to 3, then five per band from position 4) and "on" and "effectType" of the
// strip slot "Channel EQ Slot" (24 and 25, when the strip and slot exist). Its current
// object is the strip module "Channel EQ"; none without a strip.
class KIV_EQ : public KIV_SubDevice {
    QM_CLASS(KIV_EQ, KIV_SubDevice)
public:
    static constexpr Quillmark::int32 kBandCount = 4;
    static constexpr Quillmark::int32 kFirstBandPosition = 4;
    static constexpr Quillmark::int32 kValuesPerBand = 5;

    KIV_EQ(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    // The response interface of the EQ module, or null; the module keeps it.
    Quillmark::TrackMixer::IEQResponse* responseInterface();
};
