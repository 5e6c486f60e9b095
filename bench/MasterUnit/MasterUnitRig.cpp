/*
 * Builds a test host with a session rig on top and carries traffic both ways: the host's items
 * pass through one lambda to the sinks, while control and tunnel payloads go out as items for unit
 * 0.
 */
#include "MasterUnit/MasterUnitRig.h"

#include "sim/common/UnitWire.h"

#include "platform/loop/EventLoop.h"
#include "platform/loop/SystemClock.h"

using namespace Quillmark;

namespace {

// The head of a framebuffer data item: class 2, kind 0, then two bytes the tunnel sets.
constexpr std::uint8_t kDataClass = 2;
constexpr std::uint8_t kFramebufferKind = 0;
constexpr std::size_t kTunnelHead = 4;

} // namespace

MasterUnitRig::MasterUnitRig(const KIV_DeviceFactoryTable& factories, UnitSessionRig::ItemSink sink,
    TunnelSink tunnelSink)
{
    m_host.offerFrameworkUpdates();
    m_host.offerHostValues();
    m_host.meterScale();
    m_host.idleService();
    // If the rig calls pump while it is being constructed, m_rig is still null, so pump must not
    // use it.
    m_rig = std::make_unique<UnitSessionRig>(
        &m_host, factories, UnitSessionRig::MasterUnit {},
        [sink = std::move(sink), tunnelSink = std::move(tunnelSink)](
            int unit, std::uint8_t portRole, const sim::VrcmItem& item) {
            const sim::Bytes& payload = item.payload;
            // The size test guards the two reads; a bare four-byte head is not forwarded, and ten
            // bytes yield six.
            if (portRole == kTunnelPortRole && payload.size() > kTunnelHead && payload[0] == kDataClass
                && payload[1] == kFramebufferKind)
                tunnelSink(payload.data() + kTunnelHead, payload.size() - kTunnelHead);
            sink(unit, portRole, item);
        },
        [this] { pump(); });
}

MasterUnitRig::~MasterUnitRig()
{
    // Reset by hand so that the last pump runs while m_host and m_desktop still exist.
    m_rig.reset();
    pump();
}

void MasterUnitRig::pump()
{
    m_host.pump().idleCall();
    ExtensionTest::IdlePump::deliver();
    m_desktop->onIdle(int32(platform::monotonicMicroseconds() / 1000));
    platform::EventLoop::current().runOnce(0);
}

bool MasterUnitRig::sendControl(const sim::Bytes& payload)
{
    return m_rig->sendItem(0, sim::kControlPortRole, sim::kControlItem, payload);
}

bool MasterUnitRig::sendTunnel(const std::uint8_t* bytes, std::size_t count)
{
    // Three bytes in make a seven-byte payload.
    sim::Bytes payload { kDataClass, kFramebufferKind, 1, 0 };
    payload.insert(payload.end(), bytes, bytes + count);
    return m_rig->sendItem(0, kTunnelPortRole, sim::kControlItem, payload, true);
}
