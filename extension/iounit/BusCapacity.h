#pragma once

#include "base/core/object/Types.h"

namespace RUX {

class ITQ16D_Device;
struct DirectMonitorInfo;

// The fitting of the speaker-output bus and the mixer bus into a rack's 16 direct-monitoring
// channels when the buses need more: the record's validPins becomes the number of its
// channels that are patched (0 meaning all), and its twin in the other list follows. The
// counted buses are the records of the rack's active list that are neither over capacity nor
// removed and whose channel is a candidate; a bus uses its validPins, or without them the
// ports of its channel that reach the rack. Main thread only.

// Fits the record and answers how many of its channel's ports are held back from the
// outputs; 0 for a bus that is neither the speaker output nor the mixer.
Quillmark::int32 fitBusRecordToCapacity(ITQ16D_Device& rack, DirectMonitorInfo& record);
// Fits the mixer bus again after the host's audio connections changed.
void refitMixerBusRecord(ITQ16D_Device& rack);

} // namespace RUX
