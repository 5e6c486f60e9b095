#include "extension/module/KIVPluginBase.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/tests/ThreadTestSupport.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSession.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/net/tests/LoopbackPeer.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/tests/FakeControllerPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quillmark;
using namespace ExtensionTest;
using ThreadTestSupport::waitFor;

namespace {

constexpr uint64 kJoinInterfaceId = 0x020000000001;
constexpr uint64 kJoiningFader = 0x0011223344550030ull;
constexpr uint64 kJoiningIoRack = 0x0011223344550052ull;

// The extension object in a host of test doubles, its unit classes following units that
// join a core's sessions over ::1; the registry tells the extension of its changes.
class UnitClassesOfJoinedUnits : public testing::Test {
protected:
    void SetUp() override
    {
        host.offerExtensionObjectServices();
        TransportClock::setDivisor(20);
        std::filesystem::create_directories(settings.at("quillmark"));
        source.addLoopback(kJoinInterfaceId);
        ASSERT_EQ(extension->initialize(host.context()), kResultOk);
        UController::instance()->getIdlePass().setClock(&clock);
        ASSERT_TRUE(core->startup(nullptr, &registry));
        extension->setConnectionQuestion([this](int32 kind) { return core->hasConnectionKind(kind); });
    }
    void TearDown() override
    {
        core = nullptr;
        registry.removeAll();
        extension->terminate();
        TransportClock::setDivisor(1);
    }

    std::unique_ptr<LoopbackPeer> join(RCSessionBase& session, uint64 unitKey, uint8 portRole, uint8 command)
    {
        auto unit = std::make_unique<LoopbackPeer>(session.port());
        EXPECT_TRUE(unit->write(LoopbackFrames::unitCommand(command, unitKey, portRole)));
        return unit;
    }
    bool isComplete(RCSessionBase& session, uint64 unitKey)
    {
        FLockGuard guard(&session.lock());
        ExpectedUnit* unit = session.findExpectedByKey(unitKey);
        return unit && unit->isComplete();
    }
    int32 shown(DeskbridgeClassTable::Row row) { return host.classService().instancesOf(DeskbridgeClassTable::classId(row)); }
    static void pumpMessages() { FMessenger::instance()->dispatchMessages(); }

    TestSupport::TemporaryFolder settings { "qm-extension" };
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", settings.path() };
    AppTest::FakeControllerPlatform platform;
    AppTest::PlatformInstalled installed { &platform };
    TestHost host;
    TestClock clock;
    OPtr<KIVPluginBase> extension { KIVPluginBase::acquire(), Adopt };
    FixedInterfaceSource source;
    KIV_DeviceManager registry { nullptr, extension.get(), TestUnitDevice::factories() };
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
};

} // namespace

// A fader unit that joins shows its setup class on the next idle pass, once, even with a
// button held; when it has left, the class goes after three idle calls and 0.1 s without a
// button.
TEST_F(UnitClassesOfJoinedUnits, AJoinedFaderUnitShowsItsClassUntilItLeaves)
{
    ASSERT_TRUE(core->createRemoteSession(kJoinInterfaceId));
    IPtr<RCSession> session = core->remoteSession();
    session->expectUnit(kJoiningFader, 64, ExpectedUnit::kRemoteRegistration);
    std::vector<std::unique_ptr<LoopbackPeer>> ports;
    for (uint8 portRole : { 1, 2 })
        ports.push_back(join(*session, kJoiningFader, portRole, UnitFrames::kJoinRemote));
    ASSERT_TRUE(waitFor([&] { return isComplete(*session, kJoiningFader); }));
    platform.buttons = 1;
    pumpMessages();
    EXPECT_TRUE(extension->isRecheckPending()) << "the registry made the device";
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 1);
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 1) << "once";

    // The unit asks to close both its ports.
    for (uint8 portRole : { 1, 2 })
        ASSERT_TRUE(
            ports.front()->write(LoopbackFrames::unitCommand(UnitFrames::kCloseRemotePort, kJoiningFader, portRole)));
    ASSERT_TRUE(waitFor([&] {
        pumpMessages();
        return !core->remoteSession();
    }));
    platform.buttons = 0;
    for (int call = 0; call < 4; ++call)
        host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 1) << "no time has passed";
    clock.now += 100;
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kFaderSetupRow), 0);
}

// An I/O rack joined to the monitor session alone, as kind 82, shows the I/O class, which
// stays while the rack's modal dialog runs and goes at terminate all the same.
TEST_F(UnitClassesOfJoinedUnits, AnIoRackOnTheMonitorSessionAloneShowsTheIoClass)
{
    ASSERT_TRUE(core->createMonitorSession(kJoinInterfaceId));
    IPtr<MonitorSession> session = core->monitorSession();
    session->expectUnit(kJoiningIoRack, 96, ExpectedUnit::kMonitorRegistration);
    std::unique_ptr<LoopbackPeer> port = join(*session, kJoiningIoRack, 0, UnitFrames::kJoinMonitor);
    ASSERT_TRUE(waitFor([&] { return session->hasConnectionKind(0x52); }));
    // An I/O rack never completes on the monitor session: no device tells the extension.
    extension->setRecheckPending();
    host.pump().idleCall();
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 1);

    host.valueStore().set("Rux ModalDialog", "Rux ModalDialog Show", 1);
    session->deleteAcceptPort(96, 0);
    ASSERT_TRUE(waitFor([&] {
        pumpMessages();
        return !session->hasConnectionKind(0x52);
    }));
    extension->setRecheckPending();
    for (int call = 0; call < 5; ++call) {
        clock.now += 50;
        host.pump().idleCall();
    }
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 1) << "its dialog runs";
    host.shutdownGate().terminationAllowed = true;
    extension->terminate();
    EXPECT_EQ(shown(DeskbridgeClassTable::kIoSetupRow), 0);
}
