/*
 * Pairs each channel kind's console-device filter value with the getter of its setup setting.
 */
#include "extension/faderunit/core/ChannelKinds.h"

#include "extension/settings/SetupAccessors.h"

namespace JLU {

// kFilterBitKinds uses the same getters in another order, so an index into one table does not fit
// the other.
const std::array<ChannelKind, 10> kChannelKinds { {
    { "ch-filter:inputs", getChFilterInput },
    { "ch-filter:audio", getChFilterAudio },
    { "ch-filter:outputs", getChFilterOutput },
    { "ch-filter:effect", getChFilterFx },
    { "ch-filter:group", getChFilterGroup },
    { "ch-filter:midi", getChFilterMidi },
    { "ch-filter:synth", getChFilterInstrument },
    { "ch-filter:rewire", getChFilterRewire },
    { "ch-filter:vca", getChFilterVCA },
    { "ch-filter:sampler", getChFilterSampler },
} };

} // namespace JLU
