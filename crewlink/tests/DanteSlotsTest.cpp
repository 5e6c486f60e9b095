// The head-amp slots from the receive subscriptions of a simulated Dante device, inside the
// namespace of dante/tests/in-avahi-namespace.sh: the computer's local Dante services on
// vA, the device on the veth peer, advertised by the namespace's avahi-daemon, and the
// simulated DAW host in DAW A, which sends the slot list and asks for the table.
#include "document/CrewlinkDoc.h"
#include "document/DanteInterface.h"
#include "document/DocumentSessionActions.h"

#include "crewlink/net/tests/SimPeer.h"
#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"
#include "platform/tests/support/WatchedChild.h"

#include <QCoreApplication>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace crewlink::test;
using TestSupport::WatchedChild;

namespace {

constexpr quint64 DawId = 0x00aabbccddee0003ull;
constexpr quint64 RackId = 0x0a0000000005'0050ull;
constexpr const char* Device = "stagebox";
constexpr const char* Rack = "rackA";
constexpr int RxChannels = 16;

// The event loop runs until the condition holds; false after the time.
bool processUntil(const std::function<bool()>& done, std::chrono::seconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class DanteSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        if (services == nullptr)
            GTEST_SKIP() << "runs inside in-avahi-namespace.sh";
        ensureApplication();
        ASSERT_TRUE(waitUntil([] { return !linkLocalAddress("vA").isEmpty(); }));
        const std::string index = std::to_string(interfaceIndex("vA"));
        local = std::make_unique<WatchedChild>(std::vector<std::string> { SIM_DANTE_LOCAL, "--interface",
                                                   "vA:" + index + ":10.77.0.1", "--device",
                                                   std::string(Device) + ":0011223344556677:4660" },
            WatchedChild::kNoBound);
        ASSERT_EQ(local->nextLine(), "ready\n") << local->report();
        device = std::make_unique<WatchedChild>(std::vector<std::string> { SIM_DANTE, "--name", Device, "--host",
                                                    std::string(Device) + ".local", "--address", "10.77.0.2", "--port",
                                                    "14440", "--rx", std::to_string(RxChannels), "--model", "7K12-RUX", "--services", services },
            WatchedChild::kNoBound);
        ASSERT_EQ(device->nextLine().rfind("ready", 0), 0u) << device->report();
        publisher = std::make_unique<WatchedChild>(
            std::vector<std::string> { "avahi-publish", "-a", "-R", std::string(Device) + ".local", "10.77.0.2" },
            WatchedChild::kNoBound);

        doc = std::make_unique<CrewlinkDoc>(nullptr);
        actions = std::make_unique<DocumentSessionActions>(*doc);
        doc->setSessionActions(actions.get());
        ASSERT_TRUE(selectInterface("vA"));
    }

    void TearDown() override { doc.reset(); }

    bool selectInterface(const QString& name)
    {
        doc->interfaces().interfaceListRefresh();
        for (int index = 0; index < doc->interfaceList().interfaceListCount(); ++index) {
            NetworkInterfaceEntry entry;
            if (doc->interfaceList().interfaceListAt(index, entry) && entry.friendlyName == name) {
                doc->interfaces().interfaceListSelect(index);
                return true;
            }
        }
        return false;
    }

    void registerOnline(quint64 id, quint16 model, quint16 function, quint16 port, const QString& name)
    {
        std::lock_guard locker(doc->lock());
        WorkgroupMember member;
        member.deviceID = id;
        member.modelID = model;
        member.categoryID = model < 16 ? 0 : 1;
        member.workgroupID = doc->ownId();
        member.unitState = 3;
        member.protocolVersion = 256;
        member.linkVersion = 2;
        member.tcpPort = port;
        member.setHostname(linkLocalAddress("vA"));
        member.setNickname(name);
        doc->registeredMembers().addMember(member, false, function);
    }

    // What the device's receive channel is subscribed to, as "channel@device".
    std::string subscription(int channel)
    {
        std::string text;
        doc->withDante([&](Dante::CDanteInterface& dante) {
            const char* txDevice = dante.getSubscribedDevice(Device, channel);
            const char* txChannel = dante.getSubscribedChannel(Device, channel);
            if (txDevice != nullptr && txChannel != nullptr)
                text = std::string(txChannel) + "@" + txDevice;
        });
        return text;
    }

    std::unique_ptr<WatchedChild> local;
    std::unique_ptr<WatchedChild> device;
    std::unique_ptr<WatchedChild> publisher;
    std::unique_ptr<CrewlinkDoc> doc;
    std::unique_ptr<DocumentSessionActions> actions;
    SimPeer host;
};

// The device is a model of the maker (kind 3). The rack's first half feeds its receive
// channels 1-8 and its second half 9-16; the device reports its changed receive channels, which the Dante interface reads again. The DAW
// host's list puts slot 3 at channel 0 and slot 10 at channel 8, and its request gets both
// halves back at table indexes 2 and 9.
TEST_F(DanteSlotsTest, SubscriptionsReadBackGiveTheSlotsThatDawAReceives)
{
    ASSERT_TRUE(doc->initDante());
    ASSERT_TRUE(processUntil(
        [&] {
            bool active = false;
            doc->withDante([&](Dante::CDanteInterface& dante) { active = dante.isDeviceActive(Device); });
            return active;
        },
        std::chrono::seconds(30)))
        << "the device was found and queried";

    // The device takes one request at a time: a request is taken once the one before it is
    // done. The last channel's is sent twice, so that the first of the two is done, and the
    // device's report of its changed channels below tells of every subscription.
    for (int channel = 0; channel <= RxChannels; ++channel) {
        const int subscribed = std::min(channel, RxChannels - 1);
        const std::string txChannel = std::to_string(subscribed + 1);
        ASSERT_TRUE(processUntil(
            [&] {
                std::int32_t result = Dante::kResultFailed;
                doc->withDante([&](Dante::CDanteInterface& dante) {
                    result = dante.setSubscription(Device, subscribed, Rack, txChannel.c_str());
                });
                return result == Dante::kResultOk;
            },
            std::chrono::seconds(60)))
            << "channel " << subscribed;
    }
    local->write((std::string("inject ") + Device + " 0x102\n").c_str());
    ASSERT_EQ(local->nextLine(), "ok\n") << local->report();
    ASSERT_TRUE(processUntil([&] { return subscription(RxChannels - 1) == "16@rackA"; }, std::chrono::seconds(60)))
        << "the receive channels were read again: " << subscription(RxChannels - 1);
    EXPECT_EQ(subscription(0), "1@rackA");

    registerOnline(RackId, 80, 96, 0, Rack);
    ASSERT_TRUE(host.start(SIM_DAWHOST, { "--slot-list", QStringLiteral("%1:3=0,10=8").arg(Device), "--ask-slots" }));
    registerOnline(DawId, 3, 0, host.port(), QStringLiteral("Host"));
    {
        std::lock_guard locker(doc->lock());
        doc->openManagementSession(DawId, doc->registeredMembers().findMemberById(DawId));
    }
    ASSERT_TRUE(host.waitForFrame(17, 2, 1, 20000));
    int first = 0;
    int second = 0;
    {
        std::lock_guard locker(doc->lock());
        doc->headAmpSlots().findRackSlots(RackId, first, second);
    }
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 10);

    const QByteArray table = host.framesOf(17, 2).front().bytes;
    ASSERT_EQ(table.size(), 32 + 2 * 12);
    EXPECT_EQ(qFromBigEndian<quint16>(table.constData() + 28), 2);
    EXPECT_EQ(qFromBigEndian<quint64>(table.constData() + 32), RackId);
    EXPECT_EQ(table.mid(40, 2), QByteArray("\x02\x02", 2));
    EXPECT_EQ(qFromBigEndian<quint64>(table.constData() + 44), RackId);
    EXPECT_EQ(table.mid(52, 2), QByteArray("\x09\x09", 2));
}

} // namespace
