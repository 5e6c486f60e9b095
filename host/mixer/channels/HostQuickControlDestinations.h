#pragma once

namespace hostsim {

class HostMixerObject;

// Offers the quick controls of channel (HostQuickControls, made on first use) the
// destinations the channel has, in this order: in the folder "Channel" its "Volume" and
// "Mute"; in "EQ" per band n of addChannelEq "Band <n> On", "Band <n> Gain" and "Band <n>
// Freq"; in "Inserts/<plug-in>" the parameters of each insert slot's plug-in
// (addInsertSlots), by name. Values the channel lacks are left out. Call it once the
// channel has its parts.
void offerQuickControlDestinations(HostMixerObject& channel);

} // namespace hostsim
