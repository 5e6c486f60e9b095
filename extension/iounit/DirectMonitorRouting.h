#pragma once

#include "base/core/object/Types.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/ITQ16D_Device.h"

#include <map>

namespace Quillmark {
struct DirectMonitorRequest;
}

namespace RUX {

class RoutingUnit;

// The routes of one input channel in the route cache: output channel -> its last gain.
using OutputMatrixList2 = std::map<Quillmark::int32, double>;
// Input channel -> its routes. An entry stays as long as the cache.
using RouteCache = std::map<Quillmark::int32, OutputMatrixList2>;

// The routing engine of the audio driver's direct-monitoring companion: it turns the
// driver's routes (channels of the host's Dante sound card) into route records for the I/O
// units under device keys 96 to 103 that carry the signals, keeps the last gain of every
// route, sends the cached routes again when the units' routing changed, and sends zero-gain
// records for the routes whose Dante path changed. The sound card is the first rack's
// driver entry (findIoUnitDeviceInfo); without it, or without the extension, the refresh
// operations do nothing. The caller serializes the calls (the companion's lock around
// applyRoutes). Main thread only.
class DirectMonitorRouting {
public:
    DirectMonitorRouting() = default;
    DirectMonitorRouting(const DirectMonitorRouting&) = delete;
    DirectMonitorRouting& operator=(const DirectMonitorRouting&) = delete;

    // Sends every unit the records of the request's routes that it carries, and caches
    // each route's gain.
    void applyRoutes(const Quillmark::DirectMonitorRequest& request);
    // Sends the cached routes of the card channels that each unit sends; a zero gain only
    // while the unit's full-resend flag is set. The flag is cleared once every batch of the
    // unit went, so that a closed gate keeps it.
    void resendRoutes();
    // Sends zero-gain records for the cached routes of each card channel whose source moved
    // since the last call (another device or another channel), to the unit it came from;
    // then keeps a copy of the card. The first call only keeps the copy.
    void muteChangedCardChannels();
    // Sends each MADI and Dante interface zero-gain records for its receive channels whose
    // subscription changed, then takes its current mapping as the previous one.
    void muteChangedMadiRoutes();
    // A rack's output index whose patch entry changed or went: zero-gain records, on every
    // rack, for the cached routes to its former port.
    void muteRoutesToOutput(Quillmark::int32 outputIndex, const OutputPatch& oldPatch);

    const RouteCache& routeCache() const { return m_routeCache; }
    const DanteDeviceInfo& cardSnapshot() const { return m_cardSnapshot; }

private:
    void cacheRoute(Quillmark::int32 input, Quillmark::int32 output, double gain);
    void resendTo(const RoutingUnit& unit, DanteDeviceInfo& card);
    void muteMovedChannel(Quillmark::int32 cardChannel, const TxPortObject& old, Quillmark::int32 channelCount);
    void takeSnapshot(DanteDeviceInfo& card);

    RouteCache m_routeCache;
    DanteDeviceInfo m_cardSnapshot;
};

} // namespace RUX
