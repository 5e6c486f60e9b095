#pragma once

#include "extension/iounit/DirectMonitorRouting.h"
#include "extension/iounit/tests/RouteRecords.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "base/modules/host/DirectMonitorRequest.h"

#include <vector>

namespace IoUnitTest {

// Two racks, Rack-A under key 96 and Rack-B under key 97, each with outputs 0 to 15 patched
// to ports 0 to 15, whose receive channel n the driver's transmit channel n feeds. Rack-A's
// list holds the host's virtual sound card (the card of the routing); Rack-B's only with
// openGate.
class RoutingRig : public SpeakerRig {
protected:
    static constexpr uint64 kRackA = 0xB10050;
    static constexpr uint64 kRackB = 0xB20050;
    // Card channels 0 to 15 come from Rack-A's transmit channels 0 to 15, 16 to 31 from
    // Rack-B's.
    static constexpr int32 kCardChannels = 32;

    RoutingRig()
    {
        host.setAudioDevice(u"Dante Virtual Soundcard");
        core.names = { { kRackA, "Rack-A" }, { kRackB, "Rack-B" } };
        TQ16D& a = joinRack(96, kRackA, "Rack-A");
        joinRack(97, kRackB, "Rack-B");
        card = soundCard();
        a.deviceEntries().add(card);
        core.unitPackets.clear();
    }
    TQ16D& joinRack(int32 key, uint64 descriptor, const char* name)
    {
        TQ16D& rack = join(key, descriptor);
        DanteDeviceInfo* unit = entry(name, DanteDeviceInfo::kOtherDevice);
        unit->channelCount = kCardChannels;
        for (int32 channel = 0; channel < kCardChannels; ++channel)
            unit->channels.add(channel, new RUX::TxPortObject { channel, String("PC-DVS"), false });
        rack.deviceEntries().add(unit);
        RUX::OutputPatch patch;
        for (int32 output = 0; output < TQ16D::kMonitorCapacity; ++output)
            patch.add(output, output);
        rack.assignOutputPatch(patch, RUX::SpeakerPorts());
        return rack;
    }
    static DanteDeviceInfo* soundCard()
    {
        DanteDeviceInfo* made = entry("PC-DVS", DanteDeviceInfo::kVirtualSoundcard);
        made->channelCount = kCardChannels;
        for (int32 channel = 0; channel < kCardChannels; ++channel)
            made->channels.add(channel, new RUX::TxPortObject { channel % 16, String(channel < 16 ? "Rack-A" : "Rack-B"), false });
        return made;
    }
    void openGate() { rack(97).deviceEntries().add(soundCard()); }
    static TQ16D& rack(int32 key) { return TQ16D::of(IoUnits::rackAt(key)); }

    void apply(std::vector<Quillmark::DirectMonitorRoute> routes)
    {
        Quillmark::DirectMonitorRequest request { 0, 0, int32(routes.size()), routes.data() };
        routing.applyRoutes(request);
    }
    std::vector<std::vector<RouteRecord>> batches(int32 key) { return routeBatches(core, rack(key).deviceId()); }
    std::vector<RouteRecord> records(int32 key) { return routeRecords(core, rack(key).deviceId()); }

    DanteDeviceInfo* card { nullptr };
    RUX::DirectMonitorRouting routing;
};

} // namespace IoUnitTest
