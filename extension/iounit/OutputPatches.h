#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "extension/iounit/ITQ16D_Device.h"

namespace Quillmark {
class IHostPortOwner;
}

namespace Quillmark::TrackMixer {
class IMixerObject;
}

class CR_Device;

namespace RUX {

class ITQ16D_Device;

// The patches of the racks' 16 outputs, sent as setup items through each rack's gated
// setSetupValue: which Dante receive channel each output plays (or the rack's surround
// monitor, or nothing), which receive channel carries the synchronizer's ports, and which
// outputs come back into the same rack (cascade). The asking rack's Dante device list says
// which receive channels carry which of the computer's transmit channels; transmit channel
// i carries the i-th visible audio port of the host. Main thread only.

inline constexpr const Quillmark::char8* kOutputPatchItem = "mixer/output_patch/patch";
inline constexpr const Quillmark::char8* kCascadePatchItem = "mixer/cascade_patch/patch";
inline constexpr const Quillmark::char8* kSystemLinkItem = "mixer/system_link_source";
// The host object of the synchronizer, whose ports the racks can take their clock from.
inline constexpr const Quillmark::char8* kSynclaneObject = "Synclane";
// The port of the synchronizer whose naming makes the racks send the system-link source.
inline constexpr const Quillmark::char8* kSynclaneOutPort = "Synclane Out";
// Output patch entries that are no port index.
inline constexpr Quillmark::int32 kUnassignedOutput = -1;
inline constexpr Quillmark::int32 kForeignFeed = -2;

// The value of output patch entry: "off" for a foreign feed; "mute" when unassigned ("off"
// for a unit of an old version word); "sur" and the speaker number for a port of the
// selected speaker output (speaker > 0); the output number otherwise.
Quillmark::String outputPatchText(Quillmark::int32 entry, Quillmark::int32 output, Quillmark::int32 speaker,
    Quillmark::uint16 versionWord);
// Every rack's output patch by the Dante subscriptions and the host's ports, sent with its
// last item; speakerChannel is the selected speaker output, the rack's current one the
// speaker output of the push before.
void syncOutputPatch(ITQ16D_Device& rack, Quillmark::TrackMixer::IMixerObject* speakerChannel);
// Every rack's "mixer/system_link_source": "off", then the receive channel (from 1) that
// carries a port of the host's "Synclane" object on the racks that receive one.
void syncSystemLinkSource(ITQ16D_Device& rack);
// Fits a copy of the patch to the ports of the active list's buses: drops the buses that
// no longer reach their rack from every rack's list (each rack re-reads its buses when one
// went, or always with flag), re-points a speaker-output bus to the selected speaker
// output, drops the outputs whose port belongs to no bus any more, and places the speaker
// output (fitted to the capacity), the mixer bus and every other bus on the outputs. Every
// rack then takes the patch with the speaker ports and the fitting of both buses.
void applyOutputPatch(ITQ16D_Device& rack, OutputPatch& patch, SpeakerPorts& speakerPorts, bool flag);
// The host's "Synclane" object, or null.
Quillmark::OPtr<Quillmark::IHostPortOwner> synclaneObject();
// Whether the channel is the mixer itself or one of its or the control room's channels.
bool isChannelInMixer(CR_Device& controlRoom, Quillmark::TrackMixer::IMixerObject* channel);
// The list's first record of the channel, or null.
DirectMonitorInfo* findBusOfChannel(BusList& list, Quillmark::TrackMixer::IMixerObject* channel);
// Every rack's cascade items: for each receive channel that carries the port of one of the
// rack's own outputs (by its stored output patch), that output's number; "off" elsewhere.
void sendCascadePatches(ITQ16D_Device& rack);

} // namespace RUX
