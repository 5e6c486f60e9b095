#pragma once

#include "base/core/object/Types.h"
#include "extension/iounit/DirectMonitorInfo.h"

namespace Quillmark {
class FUnknown;
class IHostAttributes;
namespace TrackMixer {
class IMixerObject;
}
}

namespace RUX {

class ITQ16D_Device;

// The direct-monitoring bus records of a rack as the host keeps them: the global records
// (type 1) in the host store, section "Rux700 DirectMonitor", and a project's output buses
// in its attribute "R700", an attribute list. Records are numbered from 1 under the prefix
// "DRMBUS" ("DRMBUS_CACHE" for the project's records written as the rack went), and matched
// to a live channel again when read back. A stored text is read into a bounded buffer and
// a stored port count is taken up to kMostStoredPorts, a stored record count up to
// kMostStoredRecords. Main thread only.
class DirectMonitorStore {
public:
    static constexpr const Quillmark::char8* kRecordPrefix = "DRMBUS";
    static constexpr const Quillmark::char8* kCachePrefix = "DRMBUS_CACHE";
    static constexpr const Quillmark::char8* kProjectAttribute = "R700";
    static constexpr const Quillmark::char8* kEntryKey = "Entry";
    // More ports than a rack has outputs (16) are never stored; a stored count above this
    // is taken as this.
    static constexpr Quillmark::int32 kMostStoredPorts = 64;
    // A stored record count ("Entry", "%s_ENTRY") above this is taken as this: far more
    // buses than a host's control room and project outputs give, and a bounded walk.
    static constexpr Quillmark::int32 kMostStoredRecords = 1024;
    // The buffer of a formatted key.
    static constexpr Quillmark::int32 kKeyLength = 260;

    explicit DirectMonitorStore(ITQ16D_Device& rack)
        : m_rack(rack)
    {
    }

    // Copies every field and the ports of slots 0 to portCount - 1 that the source has
    // (the destination's port map is emptied first); a source with a channel and no speaker
    // text gets it first.
    static void copyBusRecord(DirectMonitorInfo& source, DirectMonitorInfo& destination);
    // The record of the channel: type, display name, class name, speaker text and, when the
    // channel's ports can be read, their count and audio-port indexes.
    static void fillBusFromChannel(Quillmark::TrackMixer::IMixerObject* channel, DirectMonitorInfo& record);
    // Reads record n of the attribute list, or of the host store without one, with the
    // prefix of cache; type is set, added and removed start at 0, the channel at null.
    void readBusRecord(Quillmark::IHostAttributes* attributes, DirectMonitorInfo& record, Quillmark::int32 n,
        Quillmark::int32 type, bool cache);
    // Binds a record read back to its live channel, preferring one whose ports are
    // unchanged and that no record of list holds yet; true when the rack feeds it.
    bool resolveBusChannel(DirectMonitorInfo& record, BusList& list);

    // Writes the active project's output buses into its attribute "R700".
    void storeProjectBuses(Quillmark::FUnknown* project, bool cache);
    // A closing project's cache counts no records any more: "DRMBUS_CACHE_ENTRY" becomes 0
    // in the attribute list the host context hands out, when the project keeps attributes.
    void clearProjectCache(Quillmark::FUnknown* project);
    // Writes the selected card and the default list's records into the host store, once
    // the rack read them (ITQ16D_Device::globalBusesLoaded).
    void storeGlobalBuses();
    // Reads the global records of type 1 into the default list, each once per channel.
    void loadGlobalBuses();
    // Reads the project's stored output buses (prefix "DRMBUS") into list, resolved; the
    // records a pending attachment finds removed in the cache are dropped, and those whose
    // stored ports exceed the free channels are marked over capacity. False when the
    // project has no "R700" attribute list.
    bool loadStoredProjectBuses(Quillmark::FUnknown* project, BusList& list);
    // Whether the project's cache holds a removed record of the channel.
    bool isRemovedInCache(Quillmark::FUnknown* project, Quillmark::TrackMixer::IMixerObject* channel);

private:
    void storeGlobalBusRecord(DirectMonitorInfo& record, Quillmark::int32 n);

    ITQ16D_Device& m_rack;
};

} // namespace RUX
