#pragma once

namespace hostsim {

class HostMixerObject;

// Gives channel a four-band EQ as the channel pages and the fader unit's knobs and buttons
// see it: the channel's values "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass"
// and per band n (1 to 4) "eqs:band<n>:on", ":type" (0 bell, 1 low shelf, 2 high shelf, 3
// notch), ":gain" (-24 to 24 dB), ":freq" (20 to 20000 Hz) and ":q" (thousandths of the Q, to
// 12.8); the strip slot "Channel EQ Slot" ("on", "effectType"); and the module "Channel EQ",
// a part of the channel, which holds the same value objects as "bypass" and "band<n>:on",
// ":type", ":gain", ":freq" and ":q" (changes and edits are recorded under the channel's
// names), whose curves are a HostEqResponse over the channel and whose
// "soundshelfPresetSyncronous" lists the presets. The bands start on at 100, 500, 2000 and
// 8000 Hz, flat.
void addChannelEq(HostMixerObject& channel);

} // namespace hostsim
