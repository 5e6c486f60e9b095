/*
 * These tests run the communication core on interface records they make up, and give it the
 * notices of change themselves by a direct call, so its state can be checked as soon as the call
 * returns. Posted messages are different: they reach their receivers only when the test dispatches
 * the messenger. The loopback record is used where a unit session needs a real port. The
 * messenger, the clock divisor and the head-amp manager are shared by the whole process, so the
 * tests also check that a released core takes its groups and pending messages with it.
 */
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IModalModeNotification.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/tests/TestUnitKinds.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/RCSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TransportClock.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quillmark;

namespace {

// The ids fit in 48 bits, because the device id shifts the interface id left by 16 and puts the
// product kind in the low bits.
constexpr uint64 kLoopbackId = 0x020000000001;
constexpr uint64 kFirstId = 0x021122334455;
constexpr uint64 kSecondId = 0x0A0B0C0D0E0F;
constexpr uint64 kThirdId = 0x02AABBCCDDEE;

// A receiver of the messages of one group, keeping what reached it.
class MessageLog : public CmObject {
public:
    // The three lists grow together, so the same index in each belongs to one message. The values
    // are copied out, and the log needs no message after its delivery.
    int32 handleMessage(FMessage& message) override
    {
        names.push_back(message.getName());
        roles.push_back(message.getInt("TagCurrenttDAW"));
        statuses.push_back(message.getInt("TagStatusDAW"));
        return 1;
    }

    std::vector<std::string> names;
    std::vector<int64> roles;
    std::vector<int64> statuses;
};

class CommunicationCore : public ::testing::Test {
protected:
    // The workgroup sessions' search of a free port on the test's made-up interfaces
    // takes its rounds quickly.
    void SetUp() override
    {
        // The settings file is written into this folder, so it is made before a core starts.
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        // The divisor holds for the whole process: a wait of 2000 ms takes 20 ms until TearDown
        // sets it back to 1 for the tests that follow.
        TransportClock::setDivisor(100);
    }
    void TearDown() override { TransportClock::setDivisor(1); }

    // A core over the test's interfaces that does not follow the system's changes.
    OPtr<KIV_Communication> startCore()
    {
        OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        // EXPECT rather than ASSERT, since a fatal assertion can't leave a function that returns a
        // value.
        EXPECT_TRUE(core->startup(nullptr, &m_registry));
        return core;
    }
    // The system's notice that the interfaces changed, as the watch gives it.
    void interfacesChange(KIV_Communication& core, const std::vector<uint64>& ids)
    {
        // The new list replaces the old one whole: an id left out is an interface that went, and a
        // new id is one that came.
        m_source.records.clear();
        for (uint64 id : ids)
            m_source.add(id, uint8(id));
        NetworkSetup::onInterfaceChange(&core);
    }
    std::string settingsFile() const { return m_temporary.at("quillmark/dawSetup.xml"); }

    // The order of the members matters: the folder must exist before the variable takes its path.
    // A core is local to its test, so it is released before the source and the registry it uses.
    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    KIV_DeviceManager m_registry { nullptr, nullptr, TestUnitKinds::table() };
};

} // namespace

TEST_F(CommunicationCore, StartupReadsTheInterfacesAndWritesTheSettingsFile)
{
    m_source.addLoopback(kLoopbackId);
    OPtr<KIV_Communication> core = startCore();
    EXPECT_EQ(core->deviceRegistry(), &m_registry);
    NetworkSetup* setup = core->networkSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->core(), core.get());
    EXPECT_EQ(setup->hostProductKind(), NetworkSetup::kLumbra);
    ASSERT_EQ(setup->interfaces()->count(), 1);
    EXPECT_STREQ(setup->interfaces()->at(0)->addressText.narrowText(), "::1");
    EXPECT_EQ(core->workgroupInterfaces(), std::vector { kLoopbackId });
    // With kLumbra as 3, 0x020000000001 shifted by 16 gives 0x0200000000010003, the same number
    // that the query below looks for in the file.
    EXPECT_EQ(setup->currentSetting()->deviceId(), (kLoopbackId << 16) | NetworkSetup::kLumbra);
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", settingsFile() }, {}, "/"), 0);
    // xmllint fails when the path selects no node, so the exit code alone tells whether the id was
    // written. normalize-space lets the text have white space around it.
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint",
                  { "--noout", "--xpath", "/UserSetting/LUMBRA/DeviceID[normalize-space()='0200000000010003']", settingsFile() },
                  {}, "/"),
        0);
}

TEST_F(CommunicationCore, WithoutUnitSessionsNothingIsConnectedOrSent)
{
    m_source.addLoopback(kLoopbackId);
    OPtr<KIV_Communication> core = startCore();
    EXPECT_EQ(core->remoteSession(), nullptr);
    EXPECT_EQ(core->monitorSession(), nullptr);
    for (int32 kind : { 0x10, 0x30, 0x50, 0x51, 0x52 })
        EXPECT_FALSE(core->hasConnectionKind(kind));
    const std::vector<uint8> packet(32, 1);
    // Without a session the result is 0 for both values of the last argument, and for the chunked
    // form as well.
    EXPECT_EQ(core->sendToUnit(1, 2, packet, 1, 0), 0);
    EXPECT_EQ(core->sendToUnit(1, 2, packet, 1, 1), 0);
    EXPECT_EQ(core->sendToUnitChunked(1, 8, packet.data(), int32(packet.size()), 1, 1), 0);
    FMessage message("MsgIdentify");
    EXPECT_EQ(core->notify(&message), 0);
}

TEST_F(CommunicationCore, FollowsTheInterfacesAsTheyChange)
{
    // No interface at start: nothing is followed until one appears.
    OPtr<KIV_Communication> core = startCore();
    EXPECT_TRUE(core->workgroupInterfaces().empty());
    // An id that is not among the followed interfaces is refused.
    EXPECT_FALSE(core->selectInterface(kFirstId));
    interfacesChange(*core, { kFirstId, kSecondId });
    EXPECT_EQ(core->workgroupInterfaces(), (std::vector { kFirstId, kSecondId }));

    NetworkSetup* setup = core->networkSetup();
    EXPECT_TRUE(core->selectInterface(kSecondId));
    EXPECT_EQ(core->currentWorkgroupInterface(), kSecondId);
    // The selection is by id, but the list's current index moves with it: kSecondId is the second
    // of two, at index 1.
    EXPECT_EQ(setup->interfaces()->currentIndex(), 1);
    // A refused selection must leave the current interface as it was.
    EXPECT_FALSE(core->selectInterface(kThirdId));
    EXPECT_EQ(core->currentWorkgroupInterface(), kSecondId);

    // The first interface goes: the current one stays, the host role goes.
    setup->setHostRole(0);
    // kSecondId moves from index 1 to 0 here, so it stays current only if it is followed by its id
    // and not by its place. The role was set to 0 just before, so the -1 below can only come from
    // this change.
    interfacesChange(*core, { kSecondId, kThirdId });
    EXPECT_EQ(core->workgroupInterfaces(), (std::vector { kSecondId, kThirdId }));
    EXPECT_EQ(core->currentWorkgroupInterface(), kSecondId);
    EXPECT_EQ(setup->hostRole(), -1);

    // The current interface goes.
    setup->setHostRole(0);
    interfacesChange(*core, { kThirdId });
    EXPECT_EQ(core->workgroupInterfaces(), std::vector { kThirdId });
    // No other interface is chosen in place of the one that went, although kThirdId is there.
    EXPECT_EQ(core->currentWorkgroupInterface(), std::nullopt);
    EXPECT_EQ(setup->hostRole(), -1);

    // Only an address changed: the list and what is followed stay.
    setup->setHostRole(0);
    m_source.records.clear();
    // The id is the same but the address now ends in 77 instead of ee. No interface went, so the
    // host role is kept, unlike in the two steps before.
    m_source.add(kThirdId, 0x77);
    NetworkSetup::onInterfaceChange(core.get());
    EXPECT_EQ(core->workgroupInterfaces(), std::vector { kThirdId });
    EXPECT_EQ(setup->hostRole(), 0);
}

TEST_F(CommunicationCore, PostsTheCurrentHostToItsGroup)
{
    OPtr<KIV_Communication> core = startCore();
    OPtr<MessageLog> log = adoptRef(new MessageLog);
    FMessenger* messenger = FMessenger::instance();
    // The log joins before the post, so that it is a member of the group when the message is sent
    // out.
    ASSERT_TRUE(messenger->addToGroup(core->messageGroup(), log.get()));
    core->postCurrentDAW(32, 1);
    messenger->dispatchMessages();
    // Comparing whole lists also proves that the message came once: a second delivery would make
    // each list longer.
    EXPECT_EQ(log->names, std::vector<std::string> { "MsgCurrenttDAW" });
    EXPECT_EQ(log->roles, std::vector<int64> { 32 });
    EXPECT_EQ(log->statuses, std::vector<int64> { 1 });
    // The log leaves the group while the core still exists to name it. As the later local, the log
    // is released first at the end of the test.
    messenger->removeFromGroup(core->messageGroup(), log.get());
}

TEST_F(CommunicationCore, ReleaseCancelsItsMessagesAndRemovesItsGroup)
{
    m_source.addLoopback(kLoopbackId);
    OPtr<KIV_Communication> core = startCore();
    // The number is kept apart because the core can't be asked for it after its release.
    const int32 group = core->messageGroup();
    EXPECT_NE(group, 0);
    FMessenger* messenger = FMessenger::instance();
    // The cast picks the receiver base of the core. The same address must be used for the post and
    // for the question whether something is pending.
    messenger->postMessage(static_cast<IMessageReceiver*>(core.get()), new FMessage("MsgIdentify"));
    EXPECT_TRUE(messenger->isPending(static_cast<IMessageReceiver*>(core.get()), nullptr));
    core = nullptr;
    // The message would reach a freed core.
    messenger->dispatchMessages();
    // False means that there was no such group left to remove, so the release had removed it.
    EXPECT_FALSE(messenger->removeGroup(group));
}

TEST_F(CommunicationCore, AStartWithAHostMakesTheHeadAmpManagerWaitAndTheReleaseDropsIt)
{
    // The host is declared before the core and so outlives it, also when an assertion ends the
    // test early.
    ExtensionTest::TestHost host;
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
    ASSERT_TRUE(core->startup(&host, &m_registry));
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    ASSERT_NE(manager, nullptr);
    // Read while the manager exists; after the core's release there is no instance to ask.
    const int32 group = manager->messageGroup();
    EXPECT_NE(group, 0);
    core = nullptr;
    EXPECT_EQ(KIV::KIV_PRAMAccessorManager::getInstance(), nullptr);
    EXPECT_FALSE(FMessenger::instance()->removeGroup(group));
}

TEST_F(CommunicationCore, ACoreThatNeverStartedReleasesCleanly)
{
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kTessly, m_source, false));
    // The network setup is made by the start, so the release must cope with having none, and no
    // settings file may appear.
    EXPECT_EQ(core->networkSetup(), nullptr);
    EXPECT_FALSE(core->selectInterface(kFirstId));
    core = nullptr;
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// The core follows the host's modal mode from its start, as the decoders ask it, and
// leaves the host's list when it goes.
TEST_F(CommunicationCore, FollowsTheHostsModalMode)
{
    OPtr<ExtensionTest::TestHost> host = adoptRef(new ExtensionTest::TestHost);
    ExtensionTest::ModalMode& modal = host->modalMode();
    // Set before the core exists: no later change tells the core of it, so the start itself has to
    // read the mode.
    modal.set(true);
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
    EXPECT_FALSE(core->isModal()) << "not started";
    ASSERT_TRUE(core->startup(host.get(), &m_registry));
    EXPECT_TRUE(core->isModal()) << "taken at the start";
    // One entry in the host's list, the core's. It must be gone after the release, or the host
    // would notify a freed core.
    ASSERT_EQ(modal.count(), 1u);
    modal.set(false);
    EXPECT_FALSE(core->isModal());
    modal.set(true);
    EXPECT_TRUE(core->isModal());
    core = nullptr;
    EXPECT_EQ(modal.count(), 0u);

    // startCore passes no host at all, and the mode then reads as false.
    OPtr<KIV_Communication> alone = startCore();
    EXPECT_FALSE(alone->isModal()) << "a host without the service";
}

// "MsgZelk8Connection" gives as many head-amp entries as its count says and it holds.
TEST_F(CommunicationCore, ReadsTheHeadAmpEntriesTheMessageHolds)
{
    using Entries = std::vector<std::pair<int32, int32>>;
    // The count is what the message claims, held is what is put into it, and read is what must
    // come out.
    struct Case {
        int64 count;
        Entries held;
        Entries read;
    };
    // The smaller of claim and content decides: 4 claimed with 2 held gives 2, and 1 claimed with
    // 2 held gives 1. Zero and negative counts give none. The count of 1000000000 with nothing
    // held must give an empty list, so the count alone may not decide the size of the result.
    const Case cases[] = {
        { 2, { { 0, 5 }, { 3, 7 } }, { { 0, 5 }, { 3, 7 } } },
        { 4, { { 0, 5 }, { 3, 7 } }, { { 0, 5 }, { 3, 7 } } },
        { 1, { { 0, 5 }, { 3, 7 } }, { { 0, 5 } } },
        { 0, { { 0, 5 } }, {} },
        { -3, { { 0, 5 } }, {} },
        { 1000000000, {}, {} },
    };
    for (const Case& c : cases) {
        FMessage message("MsgZelk8Connection");
        // The count stands under the empty name; the entries follow as pairs with their index in
        // the name, "ID0" and "Ch0", then "ID1" and "Ch1".
        message.setInt("", c.count);
        for (size_t index = 0; index < c.held.size(); ++index) {
            message.setInt(("ID" + std::to_string(index)).c_str(), c.held[index].first);
            message.setInt(("Ch" + std::to_string(index)).c_str(), c.held[index].second);
        }
        Entries read;
        for (const HeadAmpConnection& entry : KIV_Communication::readHeadAmpConnections(message))
            read.emplace_back(entry.stripIndex, entry.channel);
        EXPECT_EQ(read, c.read) << c.count;
    }
    FMessage partial("MsgZelk8Connection");
    partial.setInt("", 2);
    partial.setInt("ID0", 4);
    EXPECT_TRUE(KIV_Communication::readHeadAmpConnections(partial).empty()) << "an entry without its channel";
}

// A unit session is made once per kind, started on the interface; it is deleted only when
// it asked for it, so that a request posted before it was made anew leaves it alone.
TEST_F(CommunicationCore, UnitSessionsAreMadeOnceAndDeletedWhenTheyAsk)
{
    // The loopback lets the sessions open a real port, which the check of the remote session's
    // port relies on.
    m_source.addLoopback(kLoopbackId);
    OPtr<KIV_Communication> core = startCore();
    FMessage create("MsgCreateDeviceMonitor");
    create.setInt("deviceRole", 64);
    create.setInt("OptionValue", 0x30);
    EXPECT_EQ(core->notify(&create), 0) << "no session: nothing";
    EXPECT_TRUE(core->createRemoteSession(kLoopbackId));
    EXPECT_TRUE(core->createMonitorSession(kLoopbackId));
    // A second session of a kind is refused while the first exists.
    EXPECT_FALSE(core->createMonitorSession(kLoopbackId));
    // This second reference keeps the session alive for the checks, and has to be dropped before
    // the deletion can destroy it.
    IPtr<RCSession> remote = core->remoteSession();
    ASSERT_TRUE(remote);
    EXPECT_NE(remote->port(), 0);
    EXPECT_EQ(remote->kind(), RCSessionBase::kRemoteSession);
    EXPECT_EQ(core->monitorSession()->kind(), RCSessionBase::kMonitorSession);

    // Stands for a request left over from an earlier session: the core must check that the present
    // session asked before it deletes anything.
    FMessage remove("MsgDeleteRemoteAcceptPort");
    core->notify(&remove);
    EXPECT_EQ(core->remoteSession(), remote) << "it did not ask";
    // An empty session asks once, and goes on the main thread; with nobody else holding it,
    // it is destroyed there, its own messages cancelled.
    remote->deleteAcceptPort(0, 0);
    remote->deleteAcceptPort(0, 0);
    remote->connectReply(64, 2, 0);
    // The address is taken while the session exists. After the dispatch it serves only to ask the
    // messenger about messages for that receiver.
    const IMessageReceiver* face = static_cast<IMessageReceiver*>(remote.get());
    // From here the core holds the last reference, so the dispatch below destroys the session and
    // does not merely detach it.
    remote = nullptr;
    FMessenger* messenger = FMessenger::instance();
    EXPECT_TRUE(messenger->isPending(static_cast<IMessageReceiver*>(core.get()), "MsgDeleteRemoteAcceptPort"));
    messenger->dispatchMessages();
    EXPECT_EQ(core->remoteSession(), nullptr);
    EXPECT_FALSE(messenger->isPending(const_cast<IMessageReceiver*>(face), nullptr));
    // The deletion is per kind: the monitor session stays when the remote one goes.
    EXPECT_NE(core->monitorSession(), nullptr);
    // The deletion must also clear the core's own reference, or this would be refused like the
    // second monitor session above.
    EXPECT_TRUE(core->createRemoteSession(kLoopbackId)) << "made anew";
}
