#include "base/core/object/OPtr.h"
#include "base/core/tests/ThreadTestSupport.h"
#include "base/core/thread/FLockGuard.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/XmlTestSupport.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/TestUnitKinds.h"
#include "extension/device/encode/KIV_EncodeHardwareSetup.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSessionBase.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/net/tests/LoopbackPeer.h"
#include "extension/settings/console/KIV_FaderMotor.h"
#include "extension/settings/tests/UnitSetupTestSupport.h"
#include "extension/settings/unit/SetupDeviceJLU.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/WatchedDebugOutput.h"
#include "extension/net/SentItemHistory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

using namespace Quillmark;
using Bytes = LoopbackPeer::Bytes;
using ThreadTestSupport::waitFor;

namespace {

constexpr uint64 kSessionInterfaceId = 0x020000000001;
constexpr uint64 kJoiningFaderKey = 0x0011223344550030ull;
constexpr uint64 kJoiningMasterKey = 0x0011223344550010ull;
constexpr int32 kJoiningFaderRole = 64;
constexpr int32 kJoiningMasterRole = 32;

// A core whose messages are kept, as the main thread would receive them.
class RecordingCore : public KIV_Communication {
public:
    explicit RecordingCore(INetworkInterfaceSource& source)
        : KIV_Communication(NetworkSetup::kLumbra, source, false)
    {
    }
    ~RecordingCore() override { shutdown(); }
    int32 notify(IMessage* message) override
    {
        auto* received = static_cast<FMessage*>(message);
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.push_back(std::string(received->getName()) + " " + std::to_string(received->getInt("deviceRole"))
            + " " + std::to_string(received->getInt("PortRole")) + " "
            + std::to_string(received->getInt("OptionValue")));
        return 1;
    }
    using KIV_Communication::keepUnitSession;
    std::vector<std::string> messages()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_messages;
};

// A unit session that records what a concrete session is asked to do. Its answer to a
// join goes out at once; closing ports is left to the test, as the main thread's part.
class TestSession : public RCSessionBase {
public:
    TestSession(KIV_Communication* owner, Kind kind = kRemoteSession)
        : RCSessionBase(owner, kind, kSessionInterfaceId, nullptr)
    {
    }
    ~TestSession() override
    {
        shutdown();
        if (destructions)
            destructions->push_back(std::to_string(kind()) + (workgroupSession() ? " linked" : " unlinked"));
    }

    void deleteAcceptPort(int32 role, int32 flag) override
    {
        FLockGuard guard(&lock());
        record("deleteAcceptPort " + std::to_string(role) + " " + std::to_string(flag));
        dropPendingConnections();
        ExpectedUnit* unit = findExpectedByRole(role);
        if (unit && unit->connectedPortBits == 0)
            removeExpected(unit->unitKey);
        if (isEmpty()) {
            setDeleteRequested();
            record("deleteSession");
        }
        for (RCSessionRemote* connection : attachedConnections(role))
            record("closeRequest " + std::to_string(role) + " " + std::to_string(connection->connectionInfo()->portBit));
    }
    void closePort(int32 role, uint16 portBits, int32 flag) override
    {
        record("closePort " + std::to_string(role) + " " + std::to_string(portBits) + " " + std::to_string(flag));
    }
    void connectReply(int32 role, uint16 portBit, uint16 code) override
    {
        FLockGuard guard(&lock());
        if (RCSessionRemote* connection = findConnection(role, portBit))
            connection->sendSessionFrame(code,
                kind() == kRemoteSession ? UnitFrames::kJoinRemoteAnswer : UnitFrames::kJoinMonitorAnswer);
    }
    using RCSessionBase::closeAttached;
    // What a port's close on the main thread does first: the connection is taken out and its
    // unit, with no port left, given up. The ticks stop only when it is retired.
    std::unique_ptr<RCSessionRemote> takeOutLastPort(int32 role, uint16 portBit)
    {
        FLockGuard guard(&lock());
        std::unique_ptr<RCSessionRemote> taken = takeAttached(role, portBit);
        if (ExpectedUnit* unit = findExpectedByRole(role))
            removeExpected(unit->unitKey);
        return taken;
    }
    void retireTaken(std::unique_ptr<RCSessionRemote> connection)
    {
        FLockGuard guard(&lock());
        retire(std::move(connection));
    }

    // Where the session tells of its destruction, by its kind and whether it still reached
    // a workgroup session.
    std::vector<std::string>* destructions { nullptr };

    bool hasCall(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(m_callLock);
        return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
    }

private:
    void record(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(m_callLock);
        m_calls.push_back(call);
    }

    std::mutex m_callLock;
    std::vector<std::string> m_calls;
};

// The answer's command and code, "none" when nothing came.
std::string answerOf(LoopbackPeer& unit)
{
    std::optional<Bytes> frame = unit.nextSessionFrame();
    if (!frame || frame->size() < 24)
        return "none";
    char text[32];
    std::snprintf(text, sizeof(text), "%u %04X", (*frame)[UnitFrames::kCommandOffset],
        UnitFrames::get16(frame->data() + UnitFrames::kSessionFieldsOffset));
    return text;
}

// Whether the extension ended the connection: the unit reads its end before anything else
// but keep-alive packets.
bool isEnded(LoopbackPeer& unit)
{
    Bytes sink(4096);
    for (;;) {
        if (!unit.peer().waitFor(platform::Socket::Condition::Readable, 10000))
            return false;
        int got = unit.peer().receive(sink.data(), int(sink.size()));
        if (got <= 0)
            return got == 0;
    }
}

// A fader unit's setup data whose documents go straight to the test's session, as the
// core sends them on the unit's control connection.
class SessionSetupJLU : public SetupDeviceJLU {
public:
    SessionSetupJLU(FUnknown* hostContext, RCSessionBase& session, int32 deviceId)
        : SetupDeviceJLU(hostContext, nullptr, uint32(deviceId))
        , m_session(session)
    {
    }

protected:
    bool sendDocument(FMemoryStream* document, bool) override
    {
        const std::vector<uint8> packet = KIV_EncodeHardwareSetup(document, kConsoleSelector).packet();
        return m_session.queueOnUnit(int32(unitId()), KIV_Encoder::kPortBitControl, packet.data(),
                   int32(packet.size()))
            == 1;
    }

private:
    RCSessionBase& m_session;
};

// A fader unit's device that takes the setup data the test gives it; the registry's
// factory of the fader unit's kind makes it.
class SetupUnitDevice : public KIV_Device {
public:
    using KIV_Device::KIV_Device;

    int32 deviceKind() override { return kFaderUnit; }
    void useSetup(SetupDevice* setup) { setSetupDevice(setup); }

    static const KIV_DeviceFactoryTable& factories()
    {
        static const KIV_DeviceFactoryTable table { TestUnitKinds::row(kFaderUnit, &make),
            TestUnitKinds::row(kMasterUnit), TestUnitKinds::row(kIoRack), TestUnitKinds::row(kMadiDanteInterface) };
        return table;
    }
    // The device the factory made last.
    static inline SetupUnitDevice* s_made = nullptr;

private:
    static OPtr<KIV_Device> make(IHostServiceDirectory* hostContext, IUnitCommunication* communication,
        int32 deviceId, int32 deviceRole, uint64 unitKey)
    {
        OPtr<KIV_Device> device
            = adoptRef<KIV_Device>(new SetupUnitDevice(hostContext, communication, deviceId, deviceRole, unitKey));
        s_made = static_cast<SetupUnitDevice*>(device.get());
        return device;
    }
};

// The document the unit wrote to the file once it is whole; empty before.
std::string capturedDocument(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return {};
    const std::string document = TestSupport::readFile(path);
    return document.size() >= 12 && document.compare(document.size() - 12, 12, "</jlx-100>\r\n") == 0 ? document
                                                                                                      : std::string();
}

class UnitSessionTest : public ::testing::Test {
protected:
    // Session ticks of 50 ms, connection ticks of 10 ms.
    void SetUp() override
    {
        TransportClock::setDivisor(20);
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        m_source.addLoopback(kSessionInterfaceId);
        m_core = adoptRef(new RecordingCore(m_source));
        ASSERT_TRUE(m_core->startup(nullptr, &m_registry));
        m_session = std::make_unique<TestSession>(m_core.get());
        m_session->start();
        m_session->setDeviceRegistry(&m_registry);
        ASSERT_NE(m_session->port(), 0);
    }
    void TearDown() override
    {
        m_session.reset();
        TransportClock::setDivisor(1);
    }

    std::unique_ptr<LoopbackPeer> connect()
    {
        auto unit = std::make_unique<LoopbackPeer>(m_session->port());
        EXPECT_TRUE(unit->isConnected());
        return unit;
    }
    std::unique_ptr<LoopbackPeer> join(uint64 unitKey, uint8 portRole, uint8 command = UnitFrames::kJoinRemote)
    {
        std::unique_ptr<LoopbackPeer> unit = connect();
        EXPECT_TRUE(unit->write(LoopbackFrames::unitCommand(command, unitKey, portRole)));
        return unit;
    }
    // A field of the expected unit, read under the session lock; -2 without the unit.
    template<typename Field>
    int64 expectedField(Field ExpectedUnit::*field, uint64 unitKey = kJoiningFaderKey)
    {
        FLockGuard guard(&m_session->lock());
        ExpectedUnit* unit = m_session->findExpectedByKey(unitKey);
        return unit ? int64(unit->*field) : -2;
    }
    // The messages posted so far, delivered as the main thread's dispatch would.
    std::vector<std::string> dispatched()
    {
        FMessenger::instance()->dispatchMessages();
        return m_core->messages();
    }

    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    KIV_DeviceManager m_registry { nullptr, nullptr, TestUnitKinds::table() };
    OPtr<RecordingCore> m_core;
    std::unique_ptr<TestSession> m_session;
};

} // namespace

// A fader unit registered for remote control joins with port roles 1 and 2: each port is
// answered 0 and attached, the second completes the unit and asks for its device; the
// send path then finds each port by the device id and its port bit.
TEST_F(UnitSessionTest, RegisteredUnitJoinsOnTwoPortsAndIsAttached)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = connect();
    EXPECT_TRUE(waitFor([&] { return !m_session->hasConnectionKind(ExpectedUnit::kFaderUnit); }));
    ASSERT_TRUE(control->write(LoopbackFrames::unitCommand(UnitFrames::kJoinRemote, kJoiningFaderKey, 1)));
    EXPECT_EQ(answerOf(*control), "1 0000");
    EXPECT_TRUE(m_session->hasRole(kJoiningFaderRole));
    EXPECT_TRUE(m_session->hasConnectionKind(ExpectedUnit::kFaderUnit));
    EXPECT_FALSE(m_session->hasConnectionKind(ExpectedUnit::kMasterUnit));
    EXPECT_TRUE(dispatched().empty()) << "incomplete";

    std::unique_ptr<LoopbackPeer> bitmaps = join(kJoiningFaderKey, 2);
    EXPECT_EQ(answerOf(*bitmaps), "1 0000");
    EXPECT_EQ(dispatched(), (std::vector<std::string> { "MsgCreateDeviceRemote 64 0 " + std::to_string(kJoiningFaderKey) }));
    {
        FLockGuard guard(&m_session->lock());
        ExpectedUnit* unit = m_session->findExpectedByKey(kJoiningFaderKey);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->connectedPortBits, 0x6);
        EXPECT_EQ(unit->joinCountdown, ExpectedUnit::kOff);
    }

    // Ready only once every port carries the device's id.
    EXPECT_FALSE(m_session->isUnitReady(kJoiningFaderKey));
    Bytes led;
    UnitFrames::writeVrcpHeader(40, 24, UnitFrames::kItemControl, led);
    led.resize(40, 1);
    EXPECT_EQ(m_session->queueOnUnit(7, 2, led.data(), int32(led.size())), 0);
    {
        FLockGuard guard(&m_session->lock());
        for (uint16 portBit : { 2, 4 })
            m_session->findConnection(kJoiningFaderRole, portBit)->connectionInfo()->deviceId.store(7);
    }
    EXPECT_TRUE(m_session->isUnitReady(kJoiningFaderKey));
    EXPECT_EQ(m_session->queueOnUnit(7, 4, led.data(), int32(led.size())), 1);
    EXPECT_EQ(m_session->queueOnUnit(7, 1, led.data(), int32(led.size())), 0) << "no such port";
    EXPECT_EQ(m_session->queueOnUnit(8, 4, led.data(), int32(led.size())), 0) << "no such device";
    for (;;) {
        std::optional<Bytes> packet = bitmaps->readFrame();
        ASSERT_TRUE(packet);
        if (packet->size() == 40) {
            EXPECT_EQ(LoopbackFrames::sequences(*packet).size(), 1u);
            break;
        }
    }
    int32 role = 0;
    EXPECT_TRUE(m_session->findPeerId(7, role));
    EXPECT_EQ(role, kJoiningFaderRole);
}

// A unit that acknowledges nothing of what it is sent has its connection ended once the
// items waiting for its acknowledgement are more than the history holds, with a line that
// says so: the items after them are never lost unsaid.
TEST_F(UnitSessionTest, AConnectionWhoseUnitAcknowledgesNothingEndsWithALine)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    std::unique_ptr<LoopbackPeer> bitmaps = join(kJoiningFaderKey, 2);
    ASSERT_EQ(answerOf(*control), "1 0000");
    ASSERT_EQ(answerOf(*bitmaps), "1 0000");
    {
        FLockGuard guard(&m_session->lock());
        for (uint16 portBit : { 2, 4 })
            m_session->findConnection(kJoiningFaderRole, portBit)->connectionInfo()->deviceId.store(7);
    }
    Bytes led;
    UnitFrames::writeVrcpHeader(40, 24, UnitFrames::kItemControl, led);
    led.resize(40, 1);
    TestSupport::WatchedDebugOutput watch;
    int32 queued = 0;
    while (queued <= SentItemHistory::kMaxRecords && m_session->queueOnUnit(7, 4, led.data(), int32(led.size())) == 1)
        ++queued;
    EXPECT_EQ(queued, SentItemHistory::kMaxRecords);
    EXPECT_NE(watch.take().find("deskbridge: link ended: port role 2 of the fader unit of role 64 (key "
                                "0011223344550030), remote-control session: the unit acknowledged too few of the "
                                "items sent to it\n"),
        std::string::npos);
}

// A unit that leaves out an item and never sends it again, asked for it, has its connection
// ended with a line once half the item numbers passed, instead of having the host skip its
// items until the numbers come round to the one awaited.
TEST_F(UnitSessionTest, AConnectionAwaitingAnItemTheUnitNeverSendsAgainEndsWithALine)
{
    constexpr int32 kPerPacket = 1024;
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    TestSupport::WatchedDebugOutput watch;
    ASSERT_TRUE(control->write(LoopbackFrames::packet(0, { { 0, 1, 0 } })));
    // Item 2 left out.
    for (int32 sent = 0; sent <= RCSessionRemote::kMaxSkippedWhileAwaiting; sent += kPerPacket) {
        std::vector<LoopbackFrames::ItemFields> items;
        for (int32 index = 0; index < kPerPacket; ++index)
            items.push_back({ 0, uint16(3 + sent + index), 0 });
        if (!control->write(LoopbackFrames::packet(0, items)))
            break;
    }
    std::string said;
    EXPECT_TRUE(waitFor([&] {
        said += watch.take();
        return said.find("session: the unit did not send again an item that it left out") != std::string::npos;
    })) << said;
}

// The ports a unit joins with, by kind and registration; an I/O unit registered for the
// monitor session never becomes complete.
TEST(ExpectedUnitTest, ExpectedPortsByKindAndRegistration)
{
    struct Case {
        uint64 unitKey;
        int32 registration;
        uint16 portBits;
    };
    const Case cases[] = {
        { 0x10, ExpectedUnit::kRemoteRegistration, 0x3 },
        { 0x10, ExpectedUnit::kMonitorRegistration, 0x7 },
        { 0x30, ExpectedUnit::kRemoteRegistration, 0x6 },
        { 0x30, ExpectedUnit::kMonitorRegistration, 0x2 },
        { 0x50, ExpectedUnit::kRemoteRegistration, 0x8 },
        { 0xABCD0053, ExpectedUnit::kRemoteRegistration, 0x8 },
        { 0x53, ExpectedUnit::kMonitorRegistration, 0 },
    };
    for (const Case& c : cases) {
        ExpectedUnit unit(c.unitKey, 96, c.registration, TestUnitKinds::table());
        EXPECT_EQ(unit.expectedPortBits, c.portBits) << std::hex << c.unitKey;
        unit.connectedPortBits = c.portBits;
        EXPECT_EQ(unit.isComplete(), c.portBits != 0) << std::hex << c.unitKey;
    }
    EXPECT_FALSE(ExpectedUnit::isUnitKind(0x20, TestUnitKinds::table()));
    EXPECT_FALSE(ExpectedUnit::isUnitKind(0x54, TestUnitKinds::table()));
}

// The sessions know the unit kinds only from the rows of the registry's table: a table
// that moves the fader unit's roles and unit-key kind, leaves the master unit's row empty
// and gives two other kinds one role is followed by the kind lookup of both sessions and
// by the expected ports.
TEST_F(UnitSessionTest, UnitKindsComeFromTheRegistrysRows)
{
    const auto kindRow = [](int32 firstRole, int32 lastRole, int32 unitKind, uint16 remoteBits, uint16 monitorBits) {
        KIV_DeviceFactory row;
        row.roles = { firstRole, lastRole };
        row.unitKinds = { unitKind, unitKind };
        row.remotePortBits = remoteBits;
        row.monitorPortBits = monitorBits;
        return row;
    };
    const KIV_DeviceFactoryTable kinds { kindRow(70, 71, 0x31, 0x1, 0x1), KIV_DeviceFactory {},
        kindRow(120, 120, 0x62, 0x8, 0), kindRow(120, 120, 0x60, 0x5, 0x3) };
    KIV_DeviceManager registry(nullptr, nullptr, kinds);
    TestSession remote(m_core.get());
    TestSession monitor(m_core.get(), RCSessionBase::kMonitorSession);
    remote.setDeviceRegistry(&registry);
    monitor.setDeviceRegistry(&registry);

    constexpr int32 kNone = RCSessionBase::kNoDeviceKind;
    struct Case {
        int32 role;
        uint64 unitKey;
        int32 remoteKind;
        int32 monitorKind;
        uint16 remotePorts;
        uint16 monitorPorts;
    };
    const Case cases[] = {
        { 70, 0x0011223344550031ull, 0, 0, 0x1, 0x1 },
        { 71, 0x31, 0, 0, 0x1, 0x1 },
        { 64, 0x30, kNone, kNone, 0, 0 },
        { 32, 0x10, kNone, kNone, 0, 0 },
        // Of the rows that share a role, the one of the key's unit kind, else the first; the
        // monitor session serves no device of a row without monitor ports.
        { 120, 0x60, 3, 3, 0x5, 0x3 },
        { 120, 0x62, 2, kNone, 0x8, 0 },
        { 120, 0x99, 2, kNone, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remote.deviceKindOf(c.role, c.unitKey), c.remoteKind) << c.role << " " << std::hex << c.unitKey;
        EXPECT_EQ(monitor.deviceKindOf(c.role, c.unitKey), c.monitorKind) << c.role << " " << std::hex << c.unitKey;
        const int32 unitKind = ExpectedUnit::unitKindOf(c.unitKey);
        EXPECT_EQ(ExpectedUnit::expectedPortBitsOf(unitKind, ExpectedUnit::kRemoteRegistration, kinds), c.remotePorts);
        EXPECT_EQ(ExpectedUnit::expectedPortBitsOf(unitKind, ExpectedUnit::kMonitorRegistration, kinds),
            c.monitorPorts);
        // A session expects units of a row's unit-key kind only.
        remote.expectUnit(c.unitKey, c.role, ExpectedUnit::kRemoteRegistration);
        EXPECT_EQ(remote.isExpected(c.unitKey), ExpectedUnit::isUnitKind(unitKind, kinds)) << std::hex << c.unitKey;
    }
    EXPECT_TRUE(remote.isExpected(0x31));
    EXPECT_FALSE(remote.isExpected(0x30));
}

// A second join on an attached connection is answered 0xA122 and changes nothing; a new
// connection joining a port that joined already, or a port of a unit whose device exists,
// is answered 0xA122 and ended instead of being left waiting.
TEST_F(UnitSessionTest, RejoinIsAnsweredAlreadyJoined)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    ASSERT_TRUE(control->write(LoopbackFrames::unitCommand(UnitFrames::kJoinRemote, kJoiningFaderKey, 1)));
    EXPECT_EQ(answerOf(*control), "1 A122");
    ASSERT_TRUE(control->write(LoopbackFrames::unitCommand(UnitFrames::kJoinMonitor, kJoiningFaderKey, 1)));
    EXPECT_EQ(answerOf(*control), "6 A122");

    std::unique_ptr<LoopbackPeer> again = join(kJoiningFaderKey, 1);
    EXPECT_EQ(answerOf(*again), "1 A122");
    EXPECT_TRUE(isEnded(*again));
    {
        FLockGuard guard(&m_session->lock());
        m_session->findExpectedByKey(kJoiningFaderKey)->deviceCreated = true;
    }
    std::unique_ptr<LoopbackPeer> other = join(kJoiningFaderKey, 2);
    EXPECT_EQ(answerOf(*other), "1 A122");
    EXPECT_TRUE(isEnded(*other));
    EXPECT_EQ(expectedField(&ExpectedUnit::connectedPortBits), 0x2);
    EXPECT_TRUE(m_session->hasRole(kJoiningFaderRole));
}

// In the monitor session a fader unit is complete with its port role 1 alone, and asks for
// its device by the monitor's message. A close countdown that runs out switches off.
TEST_F(UnitSessionTest, MonitorSessionCompletesAFaderUnitOnOnePort)
{
    TestSession monitor(m_core.get(), RCSessionBase::kMonitorSession);
    monitor.start();
    monitor.setDeviceRegistry(&m_registry);
    ASSERT_NE(monitor.port(), 0);
    monitor.expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kMonitorRegistration);
    LoopbackPeer unit(monitor.port());
    ASSERT_TRUE(unit.write(LoopbackFrames::unitCommand(UnitFrames::kJoinMonitor, kJoiningFaderKey, 1)));
    EXPECT_EQ(answerOf(unit), "6 0000");
    EXPECT_EQ(dispatched(),
        (std::vector<std::string> { "MsgCreateDeviceMonitor 64 0 " + std::to_string(kJoiningFaderKey) }));
    EXPECT_TRUE(monitor.hasConnectionKind(ExpectedUnit::kFaderUnit));
    EXPECT_FALSE(m_session->hasConnectionKind(ExpectedUnit::kFaderUnit));

    {
        FLockGuard guard(&monitor.lock());
        monitor.findExpectedByRole(kJoiningFaderRole)->closeCountdown = 2;
    }
    EXPECT_TRUE(waitFor([&] {
        FLockGuard guard(&monitor.lock());
        return monitor.findExpectedByRole(kJoiningFaderRole)->closeCountdown == ExpectedUnit::kOff;
    }));
}

// Keys of 0, keys nobody expects and joins too short for the port role are refused; only
// the remote-control join of an unexpected key closes the pending connections. Units of
// other kinds are not expected.
TEST_F(UnitSessionTest, JoinsThatAreRefused)
{
    m_session->expectUnit(0x0011223344550020ull, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    EXPECT_FALSE(m_session->isExpected(0x0011223344550020ull));

    std::unique_ptr<LoopbackPeer> zero = join(0, 1);
    EXPECT_EQ(answerOf(*zero), "1 A102");
    std::unique_ptr<LoopbackPeer> monitorStranger = join(kJoiningMasterKey, 1, UnitFrames::kJoinMonitor);
    EXPECT_EQ(answerOf(*monitorStranger), "6 A102");
    EXPECT_FALSE(m_session->hasCall("deleteAcceptPort 0 0"));

    std::unique_ptr<LoopbackPeer> shortJoin = connect();
    ASSERT_TRUE(shortJoin->write(LoopbackFrames::unitCommand(UnitFrames::kJoinRemote, kJoiningFaderKey, 1, 28)));
    EXPECT_TRUE(shortJoin->staysQuiet(200));
    EXPECT_FALSE(m_session->hasRole(kJoiningFaderRole));

    std::unique_ptr<LoopbackPeer> stranger = join(kJoiningMasterKey, 1);
    EXPECT_EQ(answerOf(*stranger), "1 A102");
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("deleteAcceptPort 0 0"); }));
    for (LoopbackPeer* pending : { zero.get(), monitorStranger.get(), shortJoin.get(), stranger.get() })
        EXPECT_TRUE(isEnded(*pending));
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("deleteSession"); })) << "nothing attached, nothing expected";
    EXPECT_TRUE(m_session->isClosing());
}

// Registering a key twice keeps one unit and restarts its countdown; a master unit that
// joins only one of its two ports, and keeps talking on it, is given up after 30 session
// ticks.
TEST_F(UnitSessionTest, UnitThatDoesNotJoinAllItsPortsIsGivenUp)
{
    // Ticks counted by the clock, which the session's ticks cannot outrun: the test's own
    // steps, which a loaded machine spreads out, would count too few.
    const int32 period = TransportClock::period(1000);
    auto ticksSince = [period](std::chrono::steady_clock::time_point start) {
        return int64((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(period));
    };
    m_session->expectUnit(kJoiningMasterKey, kJoiningMasterRole, ExpectedUnit::kRemoteRegistration);
    ASSERT_TRUE(waitFor(
        [&] { return expectedField(&ExpectedUnit::joinCountdown, kJoiningMasterKey) <= RCSessionBase::kJoinTicks - 5; }));
    const auto registered = std::chrono::steady_clock::now();
    m_session->expectUnit(kJoiningMasterKey, kJoiningMasterRole, ExpectedUnit::kRemoteRegistration);
    const int64 restarted = expectedField(&ExpectedUnit::joinCountdown, kJoiningMasterKey);
    EXPECT_GE(restarted, RCSessionBase::kJoinTicks - ticksSince(registered) - 1) << "the countdown restarted";
    std::unique_ptr<LoopbackPeer> control = join(kJoiningMasterKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    const auto patience = registered + std::chrono::milliseconds(ThreadTestSupport::kPatienceMs);
    for (uint16 beat = 1;
         !m_session->hasCall("deleteAcceptPort 32 0") && std::chrono::steady_clock::now() < patience; ++beat) {
        ASSERT_TRUE(control->write(LoopbackFrames::packet(0, { { 0, beat, 0 } })));
        platform::sleepMilliseconds(period);
    }
    EXPECT_TRUE(m_session->hasCall("deleteAcceptPort 32 0"));
    EXPECT_GE(ticksSince(registered), 20) << "not before the countdown ran out";
    EXPECT_EQ(expectedField(&ExpectedUnit::joinCountdown, kJoiningMasterKey), ExpectedUnit::kOff);
    EXPECT_TRUE(dispatched().empty());
}

// A joined connection that hears nothing for 60 ticks has its unit's ports closed, and says
// why; a connection that keeps sending stays.
TEST_F(UnitSessionTest, SilentUnitHasItsPortsClosed)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    TestSupport::WatchedDebugOutput watch;
    for (int beat = 0; beat < 12; ++beat) {
        platform::sleepMilliseconds(TransportClock::period(1000));
        ASSERT_TRUE(control->write(LoopbackFrames::packet(0, { { 0, uint16(beat + 1), 0 } })));
    }
    EXPECT_FALSE(m_session->hasCall("deleteAcceptPort 64 0"));
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("deleteAcceptPort 64 0"); }));
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("closeRequest 64 2"); }));
    EXPECT_FALSE(m_session->hasCall("deleteSession"));
    EXPECT_EQ(watch.take(),
        "deskbridge: link ended: port role 1 of the fader unit of role 64 (key 0011223344550030), remote-control "
        "session: the unit sent nothing on it for the idle watch's 60 ticks of 200 ms; the unit's ports in the "
        "session close\n");
}

// A unit that closes its connection can come back at once: its ports are closed at the
// connection's next tick, not at the idle watch 12 s after it last spoke. The close is said
// at once, naming the unit by its kind, role and key.
TEST_F(UnitSessionTest, AUnitThatClosesItsConnectionHasItsPortsClosedAtOnce)
{
    // Real periods: the idle watch would take 12 s.
    TransportClock::setDivisor(1);
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    TestSupport::WatchedDebugOutput watch;
    control.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!m_session->hasCall("deleteAcceptPort 64 0") && std::chrono::steady_clock::now() < deadline)
        platform::sleepMilliseconds(20);
    EXPECT_TRUE(m_session->hasCall("deleteAcceptPort 64 0")) << "within 4 s of the close, a third of the idle watch";
    EXPECT_EQ(watch.take(),
        "deskbridge: link ended: port role 1 of the fader unit of role 64 (key 0011223344550030), remote-control "
        "session: the unit closed the connection; the unit's ports in the session close now\n");
}

// A unit closes its connection and is announced again while the main thread closes its
// port: the closed connection's last tick leaves the new announcement alone, and the unit's
// new connection joins.
TEST_F(UnitSessionTest, AClosedConnectionsLastTickLeavesTheUnitAnnouncedAgain)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    std::unique_ptr<RCSessionRemote> taken = m_session->takeOutLastPort(kJoiningFaderRole, UnitFrames::kControlPortBit);
    ASSERT_TRUE(taken);
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    control.reset();
    EXPECT_TRUE(waitFor([&] { return taken->connectionInfo()->idleTicks.load() > RCSessionRemote::kIdleTicks; }))
        << "the closed connection's idle watch ended";
    EXPECT_FALSE(m_session->hasCall("deleteAcceptPort 64 0"));
    EXPECT_TRUE(m_session->isExpected(kJoiningFaderKey));
    std::unique_ptr<LoopbackPeer> again = join(kJoiningFaderKey, 1);
    EXPECT_EQ(answerOf(*again), "1 0000");
    m_session->retireTaken(std::move(taken));
}

// The unit asks to close a port (command 2): agreed with command 3 and the port named in
// it is closed. The unit's agreement (command 3 with 0) to the host's request closes the
// connection's own port with the flag set; a refusal is ignored.
TEST_F(UnitSessionTest, ClosingHandshakes)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    ASSERT_EQ(answerOf(*control), "1 0000");
    ASSERT_TRUE(control->write(LoopbackFrames::unitCommand(UnitFrames::kCloseRemotePort, kJoiningFaderKey, 2)));
    EXPECT_EQ(answerOf(*control), "3 0000");
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("closePort 64 4 0"); }));

    Bytes refused = UnitFrames::sessionFrame(UnitFrames::kCloseRemotePortAnswer, 1, 0, 0);
    Bytes agreed = UnitFrames::sessionFrame(UnitFrames::kCloseRemotePortAnswer, 0, 0, 0);
    ASSERT_TRUE(control->write(refused));
    ASSERT_TRUE(control->write(agreed));
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("closePort 64 2 1"); }));
    EXPECT_FALSE(m_session->hasCall("closePort 64 2 0"));

    EXPECT_TRUE(m_session->closeAttached(kJoiningFaderRole, 2));
    EXPECT_FALSE(m_session->hasRole(kJoiningFaderRole));
    EXPECT_TRUE(isEnded(*control));
}

// Connections that never join are closed after a few session ticks, and beyond the cap
// at once.
TEST_F(UnitSessionTest, PendingConnectionsAreCappedAndDropped)
{
    // Real periods: the connections are all accepted well within the time a pending
    // connection is kept.
    TransportClock::setDivisor(1);
    std::vector<std::unique_ptr<LoopbackPeer>> flood;
    for (int32 index = 0; index < RCSessionBase::kMaxPendingConnections; ++index) {
        flood.push_back(connect());
        platform::sleepMilliseconds(15);
    }
    // A key of 0 is refused without dropping the pending connections.
    ASSERT_TRUE(flood.back()->write(LoopbackFrames::unitCommand(UnitFrames::kJoinRemote, 0, 1)));
    EXPECT_EQ(answerOf(*flood.back()), "1 A102") << "the last of the cap was taken";
    std::unique_ptr<LoopbackPeer> beyond = connect();
    ASSERT_TRUE(beyond->peer().waitFor(platform::Socket::Condition::Readable, 2000)) << "ended at once";
    uint8 byte = 0;
    EXPECT_EQ(beyond->peer().receive(&byte, 1), 0);
    EXPECT_TRUE(flood.back()->staysQuiet(0)) << "the last one of the cap still waits";
    for (std::unique_ptr<LoopbackPeer>& pending : flood)
        EXPECT_TRUE(isEnded(*pending));
    EXPECT_FALSE(m_session->hasCall("deleteAcceptPort 0 0"));
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    std::unique_ptr<LoopbackPeer> control = join(kJoiningFaderKey, 1);
    EXPECT_EQ(answerOf(*control), "1 0000") << "room again";
}

// The simulated unit as the peer: it joins both ports of a fader unit, numbers its items
// from 1 and sends the one it dropped again on the request for it, acknowledges the host's
// items, keeps its ports alive, agrees to close a port, and once it falls silent its ports
// are closed.
TEST_F(UnitSessionTest, SimulatedUnitJoinsTalksAndFallsSilent)
{
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    const std::string record = m_temporary.at("unit.txt");
    int exitCode = -1;
    std::thread unit([&] {
        exitCode = TestSupport::runProgram(SIM_UNIT,
            { "--daw", "::1", "--daw-port", std::to_string(m_session->port()), "--items", "5", "--drop", "3",
                "--keepalive", "100", "--silent-after", "6000", "--exit-after", "9000", "--record", record },
            {}, "/");
    });
    EXPECT_TRUE(waitFor([&] {
        FLockGuard guard(&m_session->lock());
        ExpectedUnit* joined = m_session->findExpectedByKey(kJoiningFaderKey);
        return joined && joined->isComplete();
    }));
    EXPECT_TRUE(waitFor([&] {
        FLockGuard guard(&m_session->lock());
        RCSessionRemote* control = m_session->findConnection(kJoiningFaderRole, 2);
        return control && control->connectionInfo()->lastReceivedSequence.load() >= 6;
    })) << "the items and a keep-alive after them, in order";
    EXPECT_TRUE(waitFor([&] {
        FLockGuard guard(&m_session->lock());
        ConnectionInfo* info = m_session->findConnection(kJoiningFaderRole, 2)->connectionInfo();
        FLockGuard historyGuard(&info->history.lock());
        return info->outgoingSequence >= 5 && info->history.count() <= 1;
    })) << "the unit acknowledges the host's items";
    {
        FLockGuard guard(&m_session->lock());
        m_session->findConnection(kJoiningFaderRole, 2)->sendSessionFrame(0, UnitFrames::kCloseRemotePort);
    }
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("closePort 64 2 1"); })) << "the unit agreed";
    EXPECT_FALSE(m_session->hasCall("deleteAcceptPort 64 0"));
    EXPECT_TRUE(waitFor([&] { return m_session->hasCall("deleteAcceptPort 64 0"); }));
    unit.join();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(dispatched(),
        (std::vector<std::string> { "MsgCreateDeviceRemote 64 0 " + std::to_string(kJoiningFaderKey) }));
    const std::string lines = TestSupport::readFile(record);
    for (const char* line : { "link 1 vrsm 1 0\n", "link 2 vrsm 1 0\n", "link 1 vrsm 10 2\n", "link 2 vrsm 10 2\n" })
        EXPECT_NE(lines.find(line), std::string::npos) << line;
    std::smatch first;
    ASSERT_TRUE(std::regex_search(lines, first, std::regex("link 1 vrcp [0-9]+ ([0-9]+)\n")));
    EXPECT_EQ(first[1], "1") << "the host numbers its items from 1";
}

// The core keeps one session of each kind, linked to the current workgroup session. When
// it is released, it stops its unit sessions' connections, unlinks them from the
// workgroup sessions that go first, and destroys the remote-control session before the
// monitor session; a joined unit's connection ends.
TEST_F(UnitSessionTest, TheCoreStopsAndDestroysItsUnitSessions)
{
    OPtr<RecordingCore> core = adoptRef(new RecordingCore(m_source));
    ASSERT_TRUE(core->startup(nullptr, &m_registry));
    ASSERT_TRUE(core->selectInterface(kSessionInterfaceId));
    KWSession* workgroup = core->findWorkgroupSession(kSessionInterfaceId);
    std::vector<std::string> destructions;
    auto started = [&](RCSessionBase::Kind kind) {
        OPtr<TestSession> session = adoptRef(new TestSession(core.get(), kind));
        session->destructions = &destructions;
        session->setDeviceRegistry(&m_registry);
        session->start();
        return OPtr<RCSessionBase>(std::move(session));
    };
    OPtr<RCSessionBase> remote = started(RCSessionBase::kRemoteSession);
    OPtr<RCSessionBase> monitor = started(RCSessionBase::kMonitorSession);
    OPtr<RCSessionBase> second = started(RCSessionBase::kRemoteSession);
    ASSERT_TRUE(core->keepUnitSession(monitor));
    ASSERT_TRUE(core->keepUnitSession(remote));
    EXPECT_FALSE(core->keepUnitSession(second));
    EXPECT_TRUE(second) << "a refused session stays the caller's";
    second = nullptr;
    EXPECT_EQ(destructions, std::vector<std::string> { "1 unlinked" });
    destructions.clear();
    ASSERT_NE(core->unitSession(false), nullptr);
    EXPECT_EQ(core->unitSession(false)->workgroupSession(), workgroup);
    EXPECT_EQ(core->unitSession(true)->workgroupSession(), workgroup);

    RCSessionBase& session = *core->unitSession(false);
    session.expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    auto control = std::make_unique<LoopbackPeer>(session.port());
    ASSERT_TRUE(control->write(LoopbackFrames::unitCommand(UnitFrames::kJoinRemote, kJoiningFaderKey, 1)));
    ASSERT_EQ(answerOf(*control), "1 0000");

    core = nullptr;
    EXPECT_EQ(destructions, (std::vector<std::string> { "1 unlinked", "2 unlinked" }));
    EXPECT_TRUE(isEnded(*control));
}

// The interface of the current workgroup session goes: the unit sessions no longer reach
// a workgroup session and the host has no role; selecting an interface links them again.
TEST_F(UnitSessionTest, TheUnitSessionsFollowTheCurrentWorkgroupSession)
{
    m_source.add(kSessionInterfaceId + 1, 2);
    OPtr<RecordingCore> core = adoptRef(new RecordingCore(m_source));
    ASSERT_TRUE(core->startup(nullptr, &m_registry));
    OPtr<RCSessionBase> remote = adoptRef(new TestSession(core.get()));
    remote->start();
    ASSERT_TRUE(core->keepUnitSession(remote));
    EXPECT_EQ(core->unitSession(false)->workgroupSession(), nullptr);
    ASSERT_TRUE(core->selectInterface(kSessionInterfaceId + 1));
    EXPECT_EQ(core->unitSession(false)->workgroupSession(), core->findWorkgroupSession(kSessionInterfaceId + 1));
    core->networkSetup()->setHostRole(0);

    m_source.records.pop_back();
    NetworkSetup::onInterfaceChange(core.get());
    EXPECT_EQ(core->workgroupInterfaces(), std::vector<uint64> { kSessionInterfaceId });
    EXPECT_EQ(core->unitSession(false)->workgroupSession(), nullptr);
    EXPECT_EQ(core->networkSetup()->hostRole(), -1);
    ASSERT_TRUE(core->selectInterface(kSessionInterfaceId));
    EXPECT_EQ(core->unitSession(false)->workgroupSession(), core->findWorkgroupSession(kSessionInterfaceId));
}

// The fader unit and its setup data exchange hardware-setup documents: a "FaderMotor"
// change reaches the unit as the twelve-line document, the unit answers with "motor off",
// which is applied only when the main thread delivers it and is then sent back.
TEST_F(UnitSessionTest, SimulatedUnitExchangesHardwareSetupDocuments)
{
    UnitSetupHost host;
    KIV_FaderMotor* motor = host.add("JLX-100", adoptRef(new KIV_FaderMotor(nullptr)));
    ASSERT_EQ(motor->setValue(0), kResultOk);
    KIV_DeviceManager registry(nullptr, nullptr, SetupUnitDevice::factories());
    m_session->setDeviceRegistry(&registry);
    m_session->expectUnit(kJoiningFaderKey, kJoiningFaderRole, ExpectedUnit::kRemoteRegistration);
    const std::string captured = m_temporary.at("captured");
    std::filesystem::create_directories(captured);
    const std::string answer = m_temporary.at("answer.xml");
    TestSupport::writeFile(answer, "<jlx-100><setup_data><fader><motor value=\"off\"/></fader></setup_data></jlx-100>");
    int exitCode = -1;
    std::thread unit([&] {
        exitCode = TestSupport::runProgram(SIM_UNIT,
            { "--daw", "::1", "--daw-port", std::to_string(m_session->port()), "--keepalive", "100", "--setup",
                answer, "--capture", captured, "--exit-after", "8000" },
            {}, "/");
    });
    EXPECT_TRUE(waitFor([&] {
        FLockGuard guard(&m_session->lock());
        ExpectedUnit* joined = m_session->findExpectedByKey(kJoiningFaderKey);
        return joined && joined->isComplete();
    }));
    int32 deviceId = 0;
    ASSERT_TRUE(registry.createDevice(KIV_Device::kFaderUnit, deviceId, m_core.get(), kJoiningFaderRole,
        kJoiningFaderKey));
    {
        FLockGuard guard(&m_session->lock());
        for (uint16 portBit : { 2, 4 })
            m_session->findConnection(kJoiningFaderRole, portBit)->connectionInfo()->deviceId.store(deviceId);
    }
    OPtr<SessionSetupJLU> setup = adoptRef(new SessionSetupJLU(host.context(), *m_session, deviceId));
    SetupUnitDevice::s_made->useSetup(setup.get());

    ASSERT_EQ(motor->setValue(1), kResultOk);
    FMessenger::instance()->dispatchMessages();
    const std::string first = captured + "/setup-1-1.xml";
    EXPECT_TRUE(waitFor([&] { return !capturedDocument(first).empty(); }));
    const std::string document = capturedDocument(first);
    EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 12);
    EXPECT_NE(document.find("\t<setup_data>\r\n\t\t<fader>\r\n\t\t\t<motor value=\"on\"/>\r\n"), std::string::npos);
    std::string messages;
    EXPECT_TRUE(passesXmllint(document, messages)) << messages;

    FObject* receiver = static_cast<FObject*>(setup.get());
    EXPECT_TRUE(waitFor([&] { return FMessenger::instance()->isPending(receiver, SetupDevice::kReceivedMessage); }));
    EXPECT_EQ(motor->getValue(), 1) << "not applied on the receive thread";
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(motor->getValue(), 0);
    FMessenger::instance()->dispatchMessages();
    const std::string echo = captured + "/setup-1-2.xml";
    EXPECT_TRUE(waitFor([&] { return !capturedDocument(echo).empty(); }));
    EXPECT_NE(capturedDocument(echo).find("<motor value=\"off\"/>"), std::string::npos);

    unit.join();
    EXPECT_EQ(exitCode, 0);
    // The connections keep the registry until the session goes.
    m_session.reset();
}
