#pragma once

#include "extension/model/KIV_ChParameters.h"

#include <array>

// A channel's own values (part kind 0): name, colour, fader, mute, solo, buses, metering
// (positions 0 to 25, values of the channel) and its input filter (26 to 35, values of its
// child "InputFilter", else of the channel). A channel without "input" takes it from its
// "MidiChannel" child.
class KIV_BasicParameters : public KIV_ChParameters {
    QM_CLASS(KIV_BasicParameters, KIV_ChParameters)
public:
    static constexpr Quillmark::int32 kVolumePosition = 5;
    static constexpr Quillmark::int32 kInputPosition = 15;
    static constexpr Quillmark::int32 kFirstFilterPosition = 26;
    static constexpr std::array<const Quillmark::char8*, 36> kNames { "writeEnable", "readEnable", "name",
        "colorspec", "selected", "volume", "mute", "solo", "inputBus", "outputBus", "recordEnable", "monitor",
        "listen", "listenPos", "soloDefeat", "input", "output", "sendsBypass", "peak", "allMeter", "allMeterMax",
        "meterMax", "pan", "channel", "linkedPanner", "track:automationMode", "inputGain", "inputPhase", "bypass",
        "preset", "lowCutOn", "lowCutFreq", "lowCutSlope", "highCutOn", "highCutFreq", "highCutSlope" };

    KIV_BasicParameters(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);
};
