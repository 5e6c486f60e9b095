#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark::TrackMixer {
class IMixerObject;
}

class CR_Device;

namespace RUX_HardwareSetup {

// The host channels that the I/O racks monitor directly, as the direct-monitoring page
// numbers and lists them: a mirror of the first rack's bus records, rebuilt from them, with
// an id per bus that grows by kIdStep in registration order (the page's speaker rows take
// the ids after their bus's). One per process, shared by every page (shared()); emptied when
// a page goes. Channels are the host's, not held. Main thread only.
class DirectMonitorBusRegistry {
public:
    static constexpr Quillmark::int32 kIdStep = 128;
    // The control room's studio channels that can be buses.
    static constexpr Quillmark::int32 kStudioCount = 4;

    struct Entry {
        Quillmark::int32 id;
        // An output channel (false) or a control-room or metering channel (true).
        bool monitor;
        Quillmark::TrackMixer::IMixerObject* channel;
    };
    using Channels = std::vector<Quillmark::TrackMixer::IMixerObject*>;

    static DirectMonitorBusRegistry& shared();

    // False when the channel is already registered; otherwise appended under the next id.
    bool registerBus(bool monitor, Quillmark::TrackMixer::IMixerObject* channel);
    // False when no entry has the id.
    bool unregisterBus(Quillmark::int32 id);
    // Empties the registry; the next id is 0 again.
    void clear();
    // Registers anew, from an empty registry, the first rack's buses: the mixer's output
    // channels, the studio channels 0 to 3, the first headphone channel, the selected
    // speaker output and the metering channel (the mixer itself), each when the rack has a
    // current record of it of its kind.
    void rebuildBusList(CR_Device& controlRoom);
    const std::vector<Entry>& entries() const { return m_entries; }
    bool contains(const Quillmark::TrackMixer::IMixerObject* channel) const;

    // The channels the page may add as buses: output channels not yet buses that reach the
    // rack and fit, and monitors (the selected speaker output while the rack has free
    // channels and no speaker-output bus, the studios, the first headphone channel and the
    // metering channel) under the same rules. True when either list got a channel.
    static bool collectAddableChannels(CR_Device& controlRoom, Channels& outputs, Channels& monitors);

private:
    std::vector<Entry> m_entries;
    Quillmark::int32 m_nextId = 0;
};

} // namespace RUX_HardwareSetup
