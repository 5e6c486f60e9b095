#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace hostsim {

class HostMixerObject;

// The sends of a channel as the host's mixer has them: a "Sends" part with its "bypass" and
// one "Slot" per send with "on", "volume" (0 to 100), "prePost", "outputBus", "edit" and a
// stereo panner. "outputBus" chooses from the host's destinations: "No Bus" (0), the groups
// "Outputs" ("Main Out" 1, "Alt Out" 2) and "FX" ("Reverb" 3, "Delay" 4, and "Chorus" 5,
// disabled), a separator, the group "Busy" whose only entry is disabled, and "Direct Out"
// (6); its text is the chosen entry's title.
class HostChannelSends {
public:
    static constexpr int kMostSends = 8;
    // The highest destination.
    static constexpr int kMostDestination = 6;

    // Adds the sends, send n going to destinations[n] (at most kMostSends); called once.
    static void add(HostMixerObject& channel, const std::vector<Quillmark::int32>& destinations);
};

} // namespace hostsim
