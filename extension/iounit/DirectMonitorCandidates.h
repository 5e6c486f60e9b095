#pragma once

#include "base/core/object/Types.h"
#include "extension/iounit/ITQ16D_Device.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {
class IChannelRouting;
class IMixerObject;
}

class CR_Device;

namespace RUX {

// The shared rules of the direct-monitoring buses and the output patch of the racks:
// which host channels may be buses, how many of a rack's 16 monitoring channels are free,
// whether a channel fits, whether a record still matches its channel, and how the output
// patch and the speaker-output list are fitted to a channel's ports. A rack argument that
// is null means the first rack. Each gives false, 0 or null without the extension or a
// rack. Main thread only.

// Whether the object is a control-room speaker output or studio channel (number 0 to 3),
// the control room's first headphone channel, the mixer itself (while the first rack has
// control-room ports) or a channel of the mixer's "Channels".
bool isDirectMonitorCandidate(Quillmark::TrackMixer::IMixerObject* object, CR_Device& controlRoom);
// Whether the rack's records (directMonitorAt) hold one of the type for the channel that
// is neither over capacity nor removed and carries the channel's display name and, but for
// the mixer's record, its speaker text.
bool hasCurrentBusRecord(CR_Device& controlRoom, Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 type,
    ITQ16D_Device* rack);
// Whether the channel's ports still have the record's port indexes; true when they cannot
// be read.
bool busPortsUnchanged(Quillmark::TrackMixer::IMixerObject* channel, const DirectMonitorInfo& record);
// The channel of the rack's first current speaker-output record, or null.
Quillmark::TrackMixer::IMixerObject* speakerOutChannelOfRecords(ITQ16D_Device* rack);
// Whether the direct-monitoring page may offer a channel to add.
bool canAddDirectMonitorBus();

// The widest of the control room's speaker outputs, in ports that reach the first rack.
Quillmark::int32 speakerOutputWidth(CR_Device& controlRoom);
// Whether the candidate fits into the free monitoring channels: the rack's by its records
// when a rack is given, else the first rack's by the live ports.
bool fitsDirectMonitorCapacity(Quillmark::TrackMixer::IMixerObject* channel, ITQ16D_Device* rack);
Quillmark::int32 firstRackFreeMonitorChannels();
bool firstRackFeedsMonitor(Quillmark::TrackMixer::IMixerObject* channel);
Quillmark::TrackMixer::IChannelRouting* firstRackControlRoomPorts();
inline bool isValidPortIndex(Quillmark::int32 index)
{
    return index >= 0;
}

// Places the channel's ports, less reserved of them, on free outputs of the patch, after
// taking out the outputs of ports that are no visible audio ports.
void patchChannelPorts(CR_Device& controlRoom, Quillmark::TrackMixer::IMixerObject* channel, OutputPatch& patch,
    SpeakerPorts& speakerPorts, Quillmark::int32 reserved);
// Fits the speaker-output list to wanted outputs (the widest speaker output for 0) and
// places the speaker channel's ports on them in order.
void patchSpeakerOutput(CR_Device& controlRoom, Quillmark::TrackMixer::IMixerObject* speakerChannel,
    OutputPatch& patch, SpeakerPorts& speakerPorts, Quillmark::int32 reserved, Quillmark::int32 wanted);

// Whether the host is a "Lumbra" (any case) below version 8, which offers no control room.
bool isEarlyLumbra();
// The control-room output that the mixer hands out (the host keeps it), or null.
Quillmark::TrackMixer::IMixerObject* controlRoomOutput(CR_Device& controlRoom);
// The control-room output's value "ioChanged", which the host changes with its audio
// connections; null for an early host or when anything is missing.
Quillmark::IPtr<Quillmark::IValue> ioChangedValue();

} // namespace RUX
