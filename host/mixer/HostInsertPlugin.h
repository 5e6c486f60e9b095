#pragma once

#include <string>

namespace hostsim {

class HostMixerObject;

// Puts a plug-in into the next insert slot of channel's "Inserts", as the Channel page's
// insert and plug-in tabs see it: the slot "Slot" with "on" (1), "bypass", "effectType" (the
// plug-in's name at tag 1, "No Effect" at 0), "edit", "preset" and its list
// "soundshelfPresetSyncronous" ("Default", "Soft", "Hard"), "readEnable" and "writeEnable";
// and below it the plug-in "Plugin" whose part "Parameters" holds parameterCount parameters
// that know their owner ("Param 1" ... from 0 to 100 at 50), ids from 1. Answers the slot.
HostMixerObject& addInsertPlugin(HostMixerObject& channel, const std::string& name, int parameterCount);

} // namespace hostsim
