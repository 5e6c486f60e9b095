#include "base/core/object/OPtr.h"
#include "base/core/tests/ThreadTestSupport.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/encode/KIV_Encoder.h"
#include "extension/device/encode/UnitSendBatch.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/TestUnitKinds.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSession.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/net/tests/LoopbackPeer.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>

using namespace Quillmark;
using Bytes = LoopbackPeer::Bytes;
using ThreadTestSupport::waitFor;

namespace {

constexpr uint64 kSessionsInterfaceId = 0x020000000001;
constexpr uint64 kFaderKey = 0x0011223344550030ull;
constexpr uint64 kMasterKey = 0x0011223344550010ull;
constexpr int32 kFaderRole = 64;
constexpr int32 kMasterRole = 32;

// What the devices of the sessions' registry were asked to do, in order.
class DeviceLog {
public:
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(line);
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lines;
    }
    bool has(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

DeviceLog g_sessionDevices;
// While set, a device's initialize leaves it not yet initialized.
std::atomic<bool> g_holdInitialize { false };
// While set, a device's initialize asks its session whether the unit is ready, as the unit
// devices do: the registry's lock is held then.
std::atomic<bool> g_askReadyOnInitialize { false };

// A unit device of any kind that logs its start, resume, shutdown and items.
class SessionTestDevice : public TestUnitDevice {
public:
    SessionTestDevice(int32 kind, IUnitCommunication* communication, int32 deviceId, int32 deviceRole, uint64 unitKey)
        : TestUnitDevice(kind, communication, deviceId, deviceRole, unitKey)
    {
        g_sessionDevices.add("made " + std::to_string(kind) + " " + std::to_string(deviceRole));
    }
    bool initialize() override
    {
        g_sessionDevices.add("initialize " + std::to_string(deviceRole()));
        if (g_askReadyOnInitialize.load() && communication())
            communication()->isUnitReady(unitKey());
        if (!g_holdInitialize.load())
            markInitialized();
        return true;
    }
    void resume() override
    {
        g_sessionDevices.add("resume " + std::to_string(deviceRole()));
        KIV_Device::resume();
    }
    void shutdown(int32 flag) override
    {
        g_sessionDevices.add("shutdown " + std::to_string(deviceRole()) + " " + std::to_string(flag));
        KIV_Device::shutdown(flag);
    }
    bool onMessage(const uint8* item, int32 length, bool fromMonitor) override
    {
        std::string line = "item " + std::to_string(length) + (fromMonitor ? " monitor" : " remote");
        for (int32 index = 16; index < length; ++index)
            line += " " + std::to_string(item[index]);
        g_sessionDevices.add(line);
        return TestUnitDevice::onMessage(item, length, fromMonitor);
    }
    ~SessionTestDevice() override { g_sessionDevices.add("destroyed " + std::to_string(deviceRole())); }
};

template<int32 kind>
OPtr<KIV_Device> makeSessionTestDevice(IHostServiceDirectory*, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new SessionTestDevice(kind, communication, deviceId, deviceRole, unitKey));
}

const KIV_DeviceFactoryTable& sessionTestFactories()
{
    static const KIV_DeviceFactoryTable table {
        TestUnitKinds::row(KIV_Device::kFaderUnit, &makeSessionTestDevice<KIV_Device::kFaderUnit>),
        TestUnitKinds::row(KIV_Device::kMasterUnit, &makeSessionTestDevice<KIV_Device::kMasterUnit>),
        TestUnitKinds::row(KIV_Device::kIoRack, &makeSessionTestDevice<KIV_Device::kIoRack>),
        TestUnitKinds::row(KIV_Device::kMadiDanteInterface, &makeSessionTestDevice<KIV_Device::kMadiDanteInterface>)
    };
    return table;
}

// The session frame's command and its code (or, for a close request, its index byte).
std::string sessionFrameOf(LoopbackPeer& unit)
{
    std::optional<Bytes> frame = unit.nextSessionFrame();
    if (!frame || frame->size() < 24)
        return "none";
    const uint8 command = (*frame)[UnitFrames::kCommandOffset];
    const bool closing = command == UnitFrames::kCloseRemotePort || command == UnitFrames::kCloseMonitorPort;
    char text[32];
    std::snprintf(text, sizeof(text), "%u %04X", command,
        closing ? (*frame)[UnitFrames::kCloseIndexOffset]
                : UnitFrames::get16(frame->data() + UnitFrames::kSessionFieldsOffset));
    return text;
}

class UnitSessions : public ::testing::Test {
protected:
    // Session ticks of 50 ms, connection ticks of 10 ms.
    void SetUp() override
    {
        TransportClock::setDivisor(20);
        g_sessionDevices.clear();
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        m_source.addLoopback(kSessionsInterfaceId);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        ASSERT_TRUE(m_core->startup(nullptr, &m_registry));
    }
    void TearDown() override
    {
        m_core = nullptr;
        m_registry.removeAll();
        g_holdInitialize.store(false);
        g_askReadyOnInitialize.store(false);
        TransportClock::setDivisor(1);
    }

    // The host's main thread dispatching what the threads posted.
    static void pumpMainThread() { FMessenger::instance()->dispatchMessages(); }

    // The workgroup session's part of announcing a unit: the heartbeat lists it, the
    // session expects it.
    void announce(RCSessionBase& session, uint64 unitKey, int32 role)
    {
        PresenceUnitEntry entry;
        entry.deviceRole = uint16(role);
        entry.unitKey = unitKey;
        const bool monitor = session.kind() == RCSessionBase::kMonitorSession;
        if (monitor)
            m_core->heartbeat()->addMonitorUnit(entry);
        else
            m_core->heartbeat()->addRemoteUnit(entry);
        session.expectUnit(unitKey, role,
            monitor ? ExpectedUnit::kMonitorRegistration : ExpectedUnit::kRemoteRegistration);
    }
    std::unique_ptr<LoopbackPeer> join(RCSessionBase& session, uint64 unitKey, uint8 portRole,
        uint8 command = UnitFrames::kJoinRemote)
    {
        auto unit = std::make_unique<LoopbackPeer>(session.port());
        EXPECT_TRUE(unit->isConnected());
        EXPECT_TRUE(unit->write(LoopbackFrames::unitCommand(command, unitKey, portRole)));
        return unit;
    }
    bool isComplete(RCSessionBase& session, uint64 unitKey)
    {
        FLockGuard guard(&session.lock());
        ExpectedUnit* unit = session.findExpectedByKey(unitKey);
        return unit && unit->isComplete();
    }
    // A fader unit joined on both its ports of the remote-control session, its device made.
    std::vector<std::unique_ptr<LoopbackPeer>> joinFaderUnit(RCSessionBase& session)
    {
        announce(session, kFaderKey, kFaderRole);
        std::vector<std::unique_ptr<LoopbackPeer>> ports;
        ports.push_back(join(session, kFaderKey, 1));
        EXPECT_TRUE(waitFor([&] { return session.hasRole(kFaderRole); }));
        ports.push_back(join(session, kFaderKey, 2));
        EXPECT_TRUE(waitFor([&] { return isComplete(session, kFaderKey); }));
        pumpMainThread();
        for (std::unique_ptr<LoopbackPeer>& port : ports)
            EXPECT_EQ(sessionFrameOf(*port), "1 0000");
        return ports;
    }

    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    KIV_DeviceManager m_registry { nullptr, nullptr, sessionTestFactories() };
    OPtr<KIV_Communication> m_core;
};

} // namespace

// The simulated unit joins a fader unit's two ports; each join is answered only once the
// main thread ran, which also makes the device. The workgroup program's withdrawal closes
// the ports by handshake, index bytes counting down; the last port closing removes the
// device, and the empty session goes with its listening port.
TEST_F(UnitSessions, FaderUnitJoinsThroughTheMainThreadAndIsWithdrawn)
{
    ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
    EXPECT_FALSE(m_core->createRemoteSession(kSessionsInterfaceId)) << "one at a time";
    IPtr<RCSession> session = m_core->remoteSession();
    ASSERT_TRUE(session);
    const int32 port = session->port();
    ASSERT_NE(port, 0);
    announce(*session, kFaderKey, kFaderRole);

    const std::string record = m_temporary.at("unit.txt");
    int exitCode = -1;
    std::thread unit([&] {
        exitCode = TestSupport::runProgram(SIM_UNIT,
            { "--daw", "::1", "--daw-port", std::to_string(port), "--keepalive", "100", "--exit-after", "4000",
                "--record", record },
            {}, "/");
    });
    EXPECT_TRUE(waitFor([&] { return isComplete(*session, kFaderKey); }));
    platform::sleepMilliseconds(100);
    EXPECT_EQ(TestSupport::readFile(record).find("vrsm 1"), std::string::npos) << "not before the main thread";
    EXPECT_TRUE(g_sessionDevices.lines().empty());

    pumpMainThread();
    EXPECT_TRUE(waitFor([&] {
        const std::string lines = TestSupport::readFile(record);
        return lines.find("link 1 vrsm 1 0\n") != std::string::npos
            && lines.find("link 2 vrsm 1 0\n") != std::string::npos;
    }));
    EXPECT_EQ(g_sessionDevices.lines(), (std::vector<std::string> { "made 0 64", "initialize 64" }));
    EXPECT_TRUE(session->isUnitReady(kFaderKey));
    EXPECT_NE(m_registry.deviceIdOfRole(kFaderRole), 0);

    m_core->heartbeat()->setRemoteUnitStatus(kFaderRole, PresenceUnitEntry::kStateMask,
        PresenceUnitEntry::kStateClosing);
    EXPECT_TRUE(session->closeUnit(kFaderRole));
    EXPECT_FALSE(session->closeUnit(kMasterRole)) << "nothing attached";
    EXPECT_TRUE(waitFor([&] {
        pumpMainThread();
        return !m_core->remoteSession();
    })) << "both ports closed, the session deleted itself";
    EXPECT_TRUE(g_sessionDevices.has("destroyed 64"));
    EXPECT_EQ(m_registry.deviceIdOfRole(kFaderRole), 0);
    EXPECT_FALSE(m_core->heartbeat()->hasRemoteUnit(kFaderRole));
    EXPECT_TRUE(session->isClosing());
    session = nullptr;
    LoopbackPeer late(port);
    EXPECT_FALSE(late.isConnected()) << "the listening port is closed";
    unit.join();
    EXPECT_EQ(exitCode, 0);
    const std::string lines = TestSupport::readFile(record);
    // The port that joined first gets index 1, the other 0.
    const std::regex closeRequest("link ([12]) vrsm 2 0 index ([01])\n");
    std::set<std::string> links;
    std::set<std::string> indexes;
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), closeRequest); it != std::sregex_iterator(); ++it) {
        links.insert((*it)[1]);
        indexes.insert((*it)[2]);
    }
    EXPECT_EQ(links, (std::set<std::string> { "1", "2" })) << lines;
    EXPECT_EQ(indexes, (std::set<std::string> { "0", "1" })) << lines;
}

// Packets that the main thread queues inside a send batch, nested or not, reach the unit
// once the batch ends, numbered and in their order, on the connection of their port bit.
TEST_F(UnitSessions, SendBatchDeliversItsPacketsInOrderAtItsEnd)
{
    ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
    IPtr<RCSession> session = m_core->remoteSession();
    ASSERT_TRUE(session);
    std::vector<std::unique_ptr<LoopbackPeer>> ports = joinFaderUnit(*session);
    const int32 deviceId = m_registry.deviceIdOfRole(kFaderRole);
    ASSERT_NE(deviceId, 0);
    const auto send = [this, deviceId](uint8 mark) {
        Bytes packet = LoopbackFrames::packet(0, { { 1, 0, 4 } });
        packet[UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength] = mark;
        return m_core->sendToUnit(deviceId, KIV_Encoder::kPortBitDisplay, packet, 1, 0) != 0;
    };
    {
        const UnitSendBatch batch(m_core.get());
        {
            const UnitSendBatch nested(m_core.get());
            EXPECT_TRUE(send(1));
            EXPECT_TRUE(send(2));
        }
        EXPECT_TRUE(send(3));
    }
    std::vector<uint16> sequences;
    std::vector<uint8> marks;
    while (marks.size() < 3) {
        std::optional<Bytes> frame = ports[1]->readFrame();
        ASSERT_TRUE(frame);
        if (frame->size() <= UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength)
            continue; // a keep-alive
        sequences.push_back(LoopbackFrames::sequences(*frame).at(0));
        marks.push_back((*frame)[UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength]);
    }
    EXPECT_EQ(marks, (std::vector<uint8> { 1, 2, 3 }));
    EXPECT_EQ(sequences[1], sequences[0] + 1);
    EXPECT_EQ(sequences[2], sequences[0] + 2);
}

// The monitor session takes a fader unit complete on its port role 1 alone, answers with the
// monitor join's answer and makes its device; the unit's items reach the device marked as
// coming from the monitor session. An I/O unit's role gets no device there.
TEST_F(UnitSessions, MonitorSessionServesAFaderUnitOnOnePort)
{
    ASSERT_TRUE(m_core->createMonitorSession(kSessionsInterfaceId));
    IPtr<MonitorSession> session = m_core->monitorSession();
    ASSERT_TRUE(session);
    announce(*session, kFaderKey, kFaderRole);
    const std::string record = m_temporary.at("unit.txt");
    int exitCode = -1;
    std::thread unit([&] {
        exitCode = TestSupport::runProgram(SIM_UNIT,
            { "--daw", "::1", "--daw-port", std::to_string(session->port()), "--monitor", "--items", "2",
                "--keepalive", "100", "--exit-after", "2000", "--record", record },
            {}, "/");
    });
    EXPECT_TRUE(waitFor([&] { return isComplete(*session, kFaderKey); }));
    pumpMainThread();
    EXPECT_TRUE(waitFor([&] { return TestSupport::readFile(record).find("link 1 vrsm 6 0\n") != std::string::npos; }));
    EXPECT_TRUE(g_sessionDevices.has("made 0 64"));
    EXPECT_TRUE(waitFor([&] { return g_sessionDevices.has("item 20 monitor 0 0 1 1"); }))
        << ::testing::PrintToString(g_sessionDevices.lines());
    EXPECT_FALSE(session->onCreateDevice(96, 0x0011223344550050ull));
    EXPECT_FALSE(g_sessionDevices.has("made 2 96"));
    unit.join();
    EXPECT_EQ(exitCode, 0);
}

// The device kind by role: the master unit, the fader units, and the I/O units by the unit
// key's kind; the monitor session serves master and fader units only.
TEST_F(UnitSessions, DeviceKindsByRole)
{
    ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
    ASSERT_TRUE(m_core->createMonitorSession(kSessionsInterfaceId));
    IPtr<RCSession> remote = m_core->remoteSession();
    IPtr<MonitorSession> monitor = m_core->monitorSession();
    struct Case {
        int32 role;
        uint64 unitKey;
        int32 remoteKind;
        int32 monitorKind;
    };
    constexpr int32 kNone = RCSessionBase::kNoDeviceKind;
    const Case cases[] = {
        { 32, 0x10, KIV_Device::kMasterUnit, KIV_Device::kMasterUnit },
        { 64, 0x30, KIV_Device::kFaderUnit, KIV_Device::kFaderUnit },
        { 66, 0x30, KIV_Device::kFaderUnit, KIV_Device::kFaderUnit },
        { 67, 0x30, kNone, kNone },
        { 96, 0x50, KIV_Device::kIoRack, kNone },
        { 97, 0x51, KIV_Device::kIoRack, kNone },
        { 97, 0xAB0053, KIV_Device::kMadiDanteInterface, kNone },
        { 103, 0x53, KIV_Device::kMadiDanteInterface, kNone },
        { 104, 0x53, kNone, kNone },
        { 0, 0x10, kNone, kNone },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remote->deviceKindOf(c.role, c.unitKey), c.remoteKind) << c.role;
        EXPECT_EQ(monitor->deviceKindOf(c.role, c.unitKey), c.monitorKind) << c.role;
    }

    // Role 97 makes the device of its unit's kind.
    EXPECT_TRUE(remote->onCreateDevice(97, 0x0011223344550053ull));
    EXPECT_TRUE(remote->onCreateDevice(98, 0x0011223344550051ull));
    EXPECT_FALSE(remote->onCreateDevice(70, 0x0011223344550030ull));
    EXPECT_EQ(g_sessionDevices.lines(),
        (std::vector<std::string> { "made 3 97", "initialize 97", "made 2 98", "initialize 98" }));
    // A second create for the role finds its device and resumes it.
    g_sessionDevices.clear();
    EXPECT_TRUE(remote->onCreateDevice(97, 0x0011223344550053ull));
    EXPECT_EQ(g_sessionDevices.lines(), std::vector<std::string> { "resume 97" });
    // Without a session nothing is made.
    m_core = nullptr;
    FMessage create("MsgCreateDeviceRemote");
    create.setInt("deviceRole", 99);
    create.setInt("OptionValue", 0x50);
    OPtr<KIV_Communication> idle = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
    ASSERT_TRUE(idle->startup(nullptr, &m_registry));
    idle->notify(&create);
    EXPECT_EQ(m_registry.deviceIdOfRole(99), 0);
}

// A master unit that leaves the remote-control session while the monitor session still
// holds it is shut down with 1; without the monitor session it is removed (and parked).
TEST_F(UnitSessions, MasterUnitLeavingRemoteControlIsShutDownWhileInMonitor)
{
    for (bool inMonitor : { true, false }) {
        SCOPED_TRACE(inMonitor ? "in monitor" : "remote only");
        g_sessionDevices.clear();
        ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
        IPtr<RCSession> session = m_core->remoteSession();
        announce(*session, kMasterKey, kMasterRole);
        if (inMonitor) {
            PresenceUnitEntry entry;
            entry.deviceRole = kMasterRole;
            entry.unitKey = kMasterKey;
            m_core->heartbeat()->addMonitorUnit(entry);
        }
        std::vector<std::unique_ptr<LoopbackPeer>> ports;
        for (uint8 portRole : { 3, 1 }) {
            ports.push_back(join(*session, kMasterKey, portRole));
            EXPECT_TRUE(waitFor([&] { return session->hasRole(kMasterRole); }));
        }
        EXPECT_TRUE(waitFor([&] { return isComplete(*session, kMasterKey); }));
        pumpMainThread();
        const int32 deviceId = m_registry.deviceIdOfRole(kMasterRole);
        ASSERT_NE(deviceId, 0);

        // The unit asks to close each port.
        for (uint8 portRole : { 3, 1 }) {
            ASSERT_TRUE(ports.front()->write(
                LoopbackFrames::unitCommand(UnitFrames::kCloseRemotePort, kMasterKey, portRole)));
        }
        EXPECT_TRUE(waitFor([&] {
            pumpMainThread();
            return !m_core->remoteSession();
        }));
        if (inMonitor) {
            EXPECT_TRUE(g_sessionDevices.has("shutdown 32 1"));
            EXPECT_EQ(m_registry.deviceIdOfRole(kMasterRole), deviceId) << "kept";
            m_core->heartbeat()->removeMonitorUnit(kMasterRole);
            m_registry.removeDevice(deviceId);
        } else {
            EXPECT_TRUE(g_sessionDevices.has("shutdown 32 0")) << "parked";
            EXPECT_EQ(m_registry.deviceIdOfRole(kMasterRole), 0);
        }
    }
}

// An isolate switch for a device that is still initializing waits on the message queue
// and is thrown once the device is active: the device gets the isolate key's item. One
// whose device never becomes active gives up after its rounds.
TEST_F(UnitSessions, IsolateSwitchWaitsForTheDeviceThenGivesUp)
{
    ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
    IPtr<RCSession> session = m_core->remoteSession();
    g_holdInitialize.store(true);
    std::vector<std::unique_ptr<LoopbackPeer>> ports = joinFaderUnit(*session);
    const int32 deviceId = m_registry.deviceIdOfRole(kFaderRole);
    ASSERT_NE(deviceId, 0);
    EXPECT_FALSE(m_registry.isDeviceActive(deviceId));

    EXPECT_FALSE(session->isolateSwitch(7, 65, 0)) << "not expected";
    session->postIsolateSwitch(7, kFaderRole, 0);
    FMessenger* messenger = FMessenger::instance();
    for (int round = 0; round < 10; ++round)
        pumpMainThread();
    EXPECT_TRUE(messenger->isPending(static_cast<IMessageReceiver*>(session.get()), "IsolateSwitchEvent"));
    EXPECT_FALSE(g_sessionDevices.has("item 24 remote 0 0 8 0 1 0 0 0"));
    g_holdInitialize.store(false);
    m_registry.startDevice(deviceId);
    EXPECT_TRUE(m_registry.isDeviceActive(deviceId));
    pumpMainThread();
    EXPECT_TRUE(g_sessionDevices.has("item 24 remote 0 0 8 0 1 0 0 0"));
    EXPECT_FALSE(messenger->isPending(static_cast<IMessageReceiver*>(session.get()), "IsolateSwitchEvent"));

    // Isolated (mode 1) releases the key.
    EXPECT_TRUE(session->isolateSwitch(7, kFaderRole, 1));
    EXPECT_TRUE(g_sessionDevices.has("item 24 remote 0 0 8 0 0 0 0 0"));

    m_registry.shutdownDevice(deviceId, 0);
    g_sessionDevices.clear();
    session->postIsolateSwitch(7, kFaderRole, 0);
    for (int round = 0; round <= RCSession::kIsolateRetryRounds + 1; ++round)
        pumpMainThread();
    EXPECT_FALSE(messenger->isPending(static_cast<IMessageReceiver*>(session.get()), "IsolateSwitchEvent"))
        << "given up";
    EXPECT_EQ(g_sessionDevices.lines(), std::vector<std::string> {});
}

// Joins, announcements and withdrawals on worker threads while the main thread makes and
// removes devices, whose start asks the session about its unit under the registry's lock:
// no thread takes the registry's lock under a session lock, so nothing waits for ever.
TEST_F(UnitSessions, JoinsAnnouncementsAndWithdrawalsKeepTheLockOrder)
{
    ASSERT_TRUE(m_core->createRemoteSession(kSessionsInterfaceId));
    IPtr<RCSession> session = m_core->remoteSession();
    g_askReadyOnInitialize.store(true);
    std::atomic<bool> stop { false };
    // A master unit announced again and again keeps the session from emptying.
    std::thread announcer([&] {
        while (!stop.load()) {
            session->expectUnit(kMasterKey, kMasterRole, ExpectedUnit::kRemoteRegistration);
            session->isUnitReady(kFaderKey);
            session->hasConnectionKind(ExpectedUnit::kFaderUnit);
            platform::sleepMilliseconds(1);
        }
    });
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        session->expectUnit(kFaderKey, kFaderRole, ExpectedUnit::kRemoteRegistration);
        std::vector<std::unique_ptr<LoopbackPeer>> ports;
        ports.push_back(join(*session, kFaderKey, 1));
        ports.push_back(join(*session, kFaderKey, 2));
        // Each port's join answer leaves on a later dispatch round than the device's start:
        // the close requests come only after both answers are out.
        ASSERT_TRUE(waitFor([&] {
            pumpMainThread();
            return m_registry.deviceIdOfRole(kFaderRole) != 0 && session->isUnitReady(kFaderKey)
                && std::all_of(ports.begin(), ports.end(),
                    [](const std::unique_ptr<LoopbackPeer>& port) { return port->peer().waitFor(platform::Socket::Condition::Readable, 0); });
        }));
        for (std::unique_ptr<LoopbackPeer>& port : ports)
            EXPECT_EQ(sessionFrameOf(*port), "1 0000");
        session->closeUnit(kFaderRole);
        for (std::unique_ptr<LoopbackPeer>& port : ports) {
            EXPECT_NE(sessionFrameOf(*port).rfind("2 ", 0), std::string::npos);
            ASSERT_TRUE(port->write(UnitFrames::sessionFrame(UnitFrames::kCloseRemotePortAnswer, 0, 0, 0)));
        }
        ASSERT_TRUE(waitFor([&] {
            pumpMainThread();
            return m_registry.deviceIdOfRole(kFaderRole) == 0;
        }));
    }
    stop.store(true);
    announcer.join();
}
