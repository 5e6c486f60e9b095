/*
 * Fills a control-room object with named values from three fixed tables and keeps no state itself,
 * so later reads and changes go through the object.
 */
#include "host/mixer/controlroom/HostSpeakerControls.h"

#include "host/parameters/HostMixerObject.h"

#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kSpeakers[] = { "front:left", "front:center", "front:right", "rear:left", "rear:center",
    "rear:right", "side:left", "side:right", "top:side:left", "top:side:right", "front:midleft", "front:midright",
    "subbass" };
constexpr const char* kSoloGroups[] = { "speakersolo:solo:LR", "speakersolo:solo:front", "speakersolo:solo:rear",
    "speakersolo:solo-to-center", "speakersolo:rear-to-front" };
constexpr const char* kPresetNames[] = { "Direct", "Stereo", "Mono", "Wide" };

} // namespace

void HostSpeakerControls::add(HostMixerObject& controlRoom, const std::string& arrangement)
{
    controlRoom.addText("controlRoomArrangement", arrangement);
    // This table holds only the ends of the names, so "subbass" becomes
    // "speakersolo:speaker:subbass"; the group table below holds whole names.
    for (const char* speaker : kSpeakers)
        controlRoom.addValue(std::string("speakersolo:speaker:") + speaker, adoptRef(new UValue));
    for (const char* group : kSoloGroups)
        controlRoom.addValue(group, adoptRef(new UValue));
    // The names count from 1, the table from 0: n = 0 puts "Direct" in presetName1 and n = 3 puts
    // "Wide" in presetName4.
    for (size_t n = 0; n < std::size(kPresetNames); ++n)
        controlRoom.addText("blendshiftor:presetName" + std::to_string(n + 1), kPresetNames[n]);
}

} // namespace hostsim
