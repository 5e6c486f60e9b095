#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX {

class ITQ16D_Device;

// The push of the control room's selected monitor to the racks that carry it: surround
// mode, bass management, speaker alignment, input patch and speaker switches, after the
// output, system-link and cascade patches (OutputPatches). Every item goes through the
// rack's gated setSetupValue with the send flag clear but on the last item of a batch, so
// one document leaves per batch. The speaker values come from MonitorStore (monitor
// number = "outputSelect" + 1). Main thread only.

inline constexpr const Quillmark::char8* kSurroundModeItem = "surround_monitor/mode";
inline constexpr const Quillmark::char8* kSpeakerItem = "surround_monitor/speaker_setup/speaker";
inline constexpr const Quillmark::char8* kInputPatchItem = "surround_monitor/input_patch/patch";
inline constexpr const Quillmark::char8* kBassSwitchItem = "surround_monitor/bass_management/onoff";
inline constexpr const Quillmark::char8* kAttenuationSwitchItem = "surround_monitor/bass_management/att_onoff";
inline constexpr const Quillmark::char8* kDelaySwitchItem = "surround_monitor/bass_management/delay_onoff";

// The rack's surround mode word of a host format: "3-1", "5.1", "6.1", "7.1", or "".
const Quillmark::char8* surroundModeWord(const Quillmark::String& format);

// The push, run by the primary rack (or by any rack whose first push is due): the racks
// that carry the selected speaker output get its setup; without any, the patches still
// follow while the control room has its channel, else every rack gets its neutral setup.
// A rack that is not the primary one only notes the speaker output.
void syncMonitorSetup(ITQ16D_Device& rack);
// Every rack's neutral setup: no mode, bass management off, speakers, input and output
// patches off.
void resetMonitorSetup();
void resetSpeakerSetup(ITQ16D_Device* rack);

} // namespace RUX
