/*
 * Turns a mixer channel's type into its bit in a channel filter mask. The type name is looked up
 * in a table that pairs it with a setup getter, and the group number read there becomes the shift.
 */
#include "extension/faderunit/core/ChannelFilterBit.h"

#include "extension/settings/SetupAccessors.h"

#include "base/modules/trackmixer/IMixerObject.h"

#include <array>
#include <cstring>

using namespace Quillmark;

namespace {

// The "ChFilter" group of each channel type the filter knows.
struct FilterBitKind {
    const char8* typeName;
    // A getter rather than a stored number, so each lookup reads the current setting.
    uint8 (*group)(IHostServiceDirectory*);
};
constexpr std::array<FilterBitKind, 10> kFilterBitKinds { {
    { "AudioChannel", getChFilterAudio },
    { "InputChannel", getChFilterInput },
    { "OutputChannel", getChFilterOutput },
    { "GroupChannel", getChFilterGroup },
    { "FxChannel", getChFilterFx },
    { "Synth", getChFilterInstrument },
    { "MidiChannel", getChFilterMidi },
    { "Rewire", getChFilterRewire },
    { "VCAChannel", getChFilterVCA },
    { "SamplerChannel", getChFilterSampler },
} };

} // namespace

namespace JLU {

int32 channelFilterBit(IHostServiceDirectory* hostContext, TrackMixer::IMixerObject& channel)
{
    const char8* type = channel.getTypeName();
    for (const FilterBitKind& kind : kFilterBitKinds) {
        // The whole name must match, including case. Group 3 gives 1 << 3 = 8, and group 0 gives
        // 1, which stays distinct from the 0 returned for an unknown type.
        if (type && std::strcmp(type, kind.typeName) == 0)
            return 1 << kind.group(hostContext);
    }
    return 0;
}

} // namespace JLU
