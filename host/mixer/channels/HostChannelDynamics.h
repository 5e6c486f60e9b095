#pragma once

#include "base/core/object/OPtr.h"

#include <array>

namespace Quillmark {
class UValue;
}

namespace hostsim {

class HostMixerObject;

// The channel strip's five dynamics modules as the channel pages see them: the slots
// "Channel Gate Slot", "Channel Compressor Slot", "Channel EnvShaper Slot", "Channel Saturator
// Slot" and "Channel Limiter Slot" of a channel (HostMixer::kEffectSlots) and their modules
// "Channel Gate", "Channel Compressor", "Channel EnvShaper", "Channel Saturator" and "Channel
// Limiter".
constexpr int kDynamicsModuleCount = 5;

// The "effectType" of the slot at index (0 the gate ... 4 the limiter): 0 "No Effect", then
// the module's effects by their names from 1 on; its text is its number until the channel
// has its dynamics.
Quillmark::OPtr<Quillmark::UValue> makeDynamicsEffectType(int index);

// Loads types[n] (0 none) into the slot n of channel, which HostMixer::addChannel made,
// whose effect type's text becomes the loaded effect's name, and gives the slot "on" (1) and "soundshelfPresetSyncronous" (the presets "Init", "Gentle" and
// "Hard"; writing one loads it: the module's "preset" takes its tag), and the module its
// "preset" (0), "bypass" (0) and the parameters of every effect of the slot, by the ids and
// names the host's effects give them, each at a normalised value of its own (the
// compressors' gain reductions at a fifth); the channel's part "Strips" holds the strip's
// "bypass" (0). mixer, the host's "Mixer" object, gets "askDiscardPlugin" (1) when it has
// none.
void addChannelDynamics(HostMixerObject& mixer, HostMixerObject& channel, const std::array<int, kDynamicsModuleCount>& types);

} // namespace hostsim
