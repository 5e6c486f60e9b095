#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// The bit of channel's type in a unit's channelFilter mask: 1 shifted left by the filter
// group that the setup item "ChFilter" gives the type (audio, input, output, group, FX,
// "Synth", MIDI, "Rewire", VCA and "SamplerChannel" kinds); 0 for any other type.
Quillmark::int32 channelFilterBit(Quillmark::IHostServiceDirectory* hostContext,
    Quillmark::TrackMixer::IMixerObject& channel);

} // namespace JLU
