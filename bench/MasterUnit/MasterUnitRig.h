#pragma once

#include "FaderUnit/UnitSessionRig.h"

#include "extension/device/KIV_DeviceFactory.h"
#include "extension/tests/support/TestHost.h"
#include "sim/common/Bytes.h"

#include "base/core/object/OPtr.h"
#include "ui/application/desktop/UDesktop.h"

#include <functional>
#include <memory>

// The test host with the master unit joined over ::1 to both its sessions (UnitSessionRig),
// its device made by the given factories, for the benchmarks of the unit's links. The
// benchmark's thread is the host's main thread: it pumps it while it waits. Every item the
// host sends the unit reaches the sink on that connection's receiving thread; the tunnel's
// framebuffer data (class 2 kind 0 on port role 3) comes to tunnelSink too, without its head.
// joined() tells whether the unit got in; the sinks are not called once the rig is gone.
class MasterUnitRig {
public:
    using TunnelSink = std::function<void(const std::uint8_t* bytes, std::size_t count)>;
    static constexpr std::uint8_t kTunnelPortRole = 3;

    MasterUnitRig(const KIV_DeviceFactoryTable& factories, UnitSessionRig::ItemSink sink, TunnelSink tunnelSink);
    // The unit leaves before the host goes.
    ~MasterUnitRig();
    MasterUnitRig(const MasterUnitRig&) = delete;
    MasterUnitRig& operator=(const MasterUnitRig&) = delete;

    bool joined() const { return m_rig && m_rig->joined(); }
    // Runs what waits for the host's main thread: its idle calls, posted messages and the
    // timers due.
    void pump();
    // One item of the unit's control connection.
    bool sendControl(const sim::Bytes& payload);
    // The client's bytes into the tunnel, as one framebuffer data item of the monitor session.
    bool sendTunnel(const std::uint8_t* bytes, std::size_t count);

private:
    ExtensionTest::TestHost m_host;
    Quillmark::OPtr<Quillmark::UDesktop> m_desktop { Quillmark::adoptRef(new Quillmark::UDesktop) };
    std::unique_ptr<UnitSessionRig> m_rig;
};
