#pragma once

#include <string>

namespace hostsim {

class HostMixerObject;

// The control room's speaker controls as the host has them: the arrangement's name
// ("controlRoomArrangement"), a solo switch per speaker ("speakersolo:speaker:front:left"
// ...), the five solo groups ("speakersolo:solo:LR" ...) and the names of the four downmix
// presets ("blendshiftor:presetName1" to 4).
class HostSpeakerControls {
public:
    // Adds them to controlRoom with arrangement's name (UTF-8); called once.
    static void add(HostMixerObject& controlRoom, const std::string& arrangement);
};

} // namespace hostsim
