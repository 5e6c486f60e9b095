#pragma once

namespace hostsim {

class HostMixerObject;

// Gives channel count insert slots as the insert pages see them: the channel's
// "inserts:bypass", and per child "Slot" of its "Inserts" the values "on", "bypass",
// "effectType" (the plug-in loaded, 0 none; its list is the host's plug-in browser: "No
// Effect", then the folders "Dynamics" and "Delay" of two plug-ins each), "preset" (0 none)
// and "soundshelfPresetSyncronous" (the slot's presets "Init", "Warm" and "Bright";
// writing one loads it: "preset" takes its tag), "edit", "readEnable" and "writeEnable";
// the effect type's text is the loaded plug-in's name. The first slot holds "Tape Echo",
// whose plug-in "Plugin" keeps its parameters in its part "Parameters" (kTapeEchoParameters,
// 0 to 100 at 50, knowing their owner, ids from 1); the others hold nothing. mixer, the host's
// "Mixer" object, gets "askDiscardPlugin" (1: the host asks before a loaded plug-in is
// replaced) when it has none.
inline constexpr const char* kTapeEchoParameters[] = { "Time", "Feedback", "Mix", "Low Cut", "High Cut", "Wow",
    "Flutter", "Saturation", "Age", "Width", "Ducking", "Output" };

void addInsertSlots(HostMixerObject& mixer, HostMixerObject& channel, int count);

} // namespace hostsim
