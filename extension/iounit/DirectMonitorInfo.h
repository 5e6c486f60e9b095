#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX {

// One direct-monitoring bus of an I/O rack: a host channel that the rack monitors in
// hardware, as the rack's lists keep it and the host store and the project store it. A
// record belongs to one list at a time; the list's owner deletes it when it takes it out.
// Main thread only.
struct DirectMonitorInfo {
    // The types of record: an output channel of the project, and any other channel.
    static constexpr Quillmark::int32 kProjectOutput = 0;
    static constexpr Quillmark::int32 kOtherChannel = 1;
    // The name buffer's units: at most kNameLength - 1 characters and a terminator.
    static constexpr Quillmark::int32 kNameLength = 260;
    // The class name of the mixer itself as a bus.
    static constexpr const Quillmark::char8* kMixerClassName = "PLX Mixer";

    // Whether className is kMixerClassName (case-sensitive).
    bool isMixerRecord() const;
    // The name as a String.
    Quillmark::String nameText() const;
    // The audio-port index of the port slot, -1 for a slot without one.
    Quillmark::int32 portAt(Quillmark::int32 slot) const;

    // 1 when the user added the bus, 0 for one the rack registered by itself.
    Quillmark::int32 added { 0 };
    // 1 when the user removed the bus: the record stays, so the bus is not registered again.
    Quillmark::int32 removed { 0 };
    Quillmark::int32 type { 0 };
    Quillmark::int32 portCount { 0 };
    // The channel's display name, terminated; the units after the terminator are zero.
    Quillmark::char16 name[kNameLength] {};
    Quillmark::String className;
    // The speaker arrangement name of all the channel's ports; empty when unknown.
    Quillmark::String speaker;
    // The live host channel; not owned, not stored, null until resolved.
    Quillmark::TrackMixer::IMixerObject* channel { nullptr };
    Quillmark::int32 overCapacity { 0 };
    // The bus's channels patched to rack outputs when the buses exceed the capacity, 0
    // meaning all.
    Quillmark::int32 validPins { 0 };
    // Port slot -> visible audio-port index, -1 for a slot without a port.
    Quillmark::TDictionary<Quillmark::int32, Quillmark::int32> ports;
};

// A list of bus records; the list does not own them.
using BusList = Quillmark::TArray<DirectMonitorInfo*>;

// Copies at most DirectMonitorInfo::kNameLength - 1 units of the terminated text (null
// reads as empty) into name, terminates it and zeroes the units after the terminator.
void copyWideName(Quillmark::char16 (&name)[DirectMonitorInfo::kNameLength], const Quillmark::char16* text);
// Deletes every record of the list and empties it.
void deleteBusRecords(BusList& list);

} // namespace RUX
