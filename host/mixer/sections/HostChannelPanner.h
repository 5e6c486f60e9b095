#pragma once

#include <string>

namespace hostsim {

class HostMixerObject;

// Gives channel, in place of the panner it has (HostMixer makes a "Plain Placer"), a panner
// of one of the host's other kinds, titled title: "VodazIriredi", "BlendShift", "BlendShift
// V6", "RoundPlacer", "RoundPlacer V5", "Omnimix Pro" or "PLX MultiPanner". The part "Panner"
// has "pannerType" (0-8, 1: in place; 6 or 7 would mark it absent), the kind's values in the
// order the panel reads them (the positions and levels 0-1 at the centre, a V5's
// "ElevationMode" 0-7 and the switches off, but a V6's input and output speaker masks "speaker:..." and "out:speaker:...", all on),
// then "bypass" (0-1), "preset" (the tag of the chosen preset) and
// "soundshelfPresetSyncronous", the list of the presets. A kind whose values the panel finds
// by parameter id ("VodazIriredi", "BlendShift", "RoundPlacer", "Omnimix Pro") has them under
// those ids. A module that bound the old panner binds the new one when it binds the channel
// again. False, changing nothing, for a title of no such kind.
bool setChannelPanner(HostMixerObject& channel, const std::string& title);
// Takes channel's panner away: the channel then has no part "Panner".
void removeChannelPanner(HostMixerObject& channel);

} // namespace hostsim
