// The device finder: the announcement and channel-name tables, the search request, and a
// finder whose discovery callback is handed a sim_stagebox unit, with a Dante handler whose
// subscriptions decide whether the unit's client is published or parked.
#include "HeadAmpProcess.h"

#include "headamp/PRAM_PrmAccessor.h"
#include "headamp/ScpDeviceFinder.h"
#include "headamp/scp/IPRAM_SCPClient.h"

#include "host/Host.h"
#include "host/HostContext.h"

#include "base/core/templates/TArray.h"
#include "base/modules/headamp/IHandler.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>

using namespace Quillmark;
using namespace PRAM;

namespace {

// Finder fixtures take loopback addresses of their own, apart from the client tests'.
std::atomic<int> g_finderAddress { 60 };

std::vector<uint8> payloadOf(std::initializer_list<std::string> strings)
{
    std::vector<uint8> bytes;
    for (const std::string& text : strings) {
        bytes.push_back(static_cast<uint8>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

ZORP::ZorpHostInfo announcement(const std::string& address, std::initializer_list<std::string> strings)
{
    ZORP::ZorpHostInfo host;
    host.kind = ZORP::kZorpHostAnnouncement;
    host.address.family = ZORP::kZorpFamilyIPv4;
    inet_pton(AF_INET, address.c_str(), host.address.address);
    const std::vector<uint8> payload = payloadOf(strings);
    host.payloadLength = static_cast<uint16>(payload.size());
    std::memcpy(host.payload, payload.data(), payload.size());
    return host;
}

TEST(ScpDeviceFinderTableTest, AnnouncementsAreClassifiedByMakerAndModel)
{
    using Family = ScpDeviceFinder::Family;
    const struct {
        std::vector<uint8> payload;
        std::optional<Family> family;
    } cases[] = {
        { payloadOf({ "Ulmero", "Voa-M", "a", "b" }), Family::Voa },
        { payloadOf({ "Ulmero", "Voa-L2" }), Family::Voa },
        { payloadOf({ "ZUX", "QVM-8", "", "" }), Family::Qvm },
        { payloadOf({ "Ulmero", "QVM-8" }), std::nullopt },
        { payloadOf({ "ZUX", "Voa-M" }), std::nullopt },
        { payloadOf({ "Ulmero", "Voa-M " }), std::nullopt },
        { payloadOf({ "Ulmero" }), std::nullopt },
        // A length byte beyond the bytes left ends the reading.
        { { 6, 'U', 'l', 'm', 'e', 'r', 'o', 9, 'V', 'o', 'a', '-', 'M' }, std::nullopt },
        { {}, std::nullopt },
    };
    for (const auto& item : cases)
        EXPECT_EQ(ScpDeviceFinder::classify(item.payload), item.family) << item.payload.size();
}

TEST(ScpDeviceFinderTableTest, UnitChannelIsTheFirstNumberMinusOne)
{
    const std::pair<const char*, int32> cases[] = {
        { "05", 4 },
        { "1", 0 },
        { "In", -1 },
        { "", -1 },
        { "In 12 of 16", 11 },
        { "Ch0", -1 },
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(ScpDeviceFinder::unitChannelIndex(name), index) << name;
}

TEST(ScpDeviceFinderTableTest, SearchRequestQueriesTheGroupFromTheNetwork)
{
    ScpDeviceFinder::Network network { "eth1", 0, 0, { 2, 0, 0, 0, 0, 7 } };
    inet_pton(AF_INET, "10.1.2.3", &network.address);
    inet_pton(AF_INET, "255.255.255.0", &network.netmask);
    const ZORP::ZorpServiceRequest request = ScpDeviceFinder::searchRequest(network);
    EXPECT_EQ(request.kind, ZORP::kZorpQuery);
    EXPECT_EQ(request.hardwareAddress[5], 7);
    EXPECT_EQ(request.localAddress.family, ZORP::kZorpFamilyIPv4);
    EXPECT_EQ(std::vector<uint8>(request.localAddress.address, request.localAddress.address + 4), (std::vector<uint8> { 10, 1, 2, 3 }));
    EXPECT_EQ(request.netmask.address[2], 255);
    EXPECT_EQ(request.netmask.address[3], 0);
    EXPECT_EQ(request.port, 54330);
    EXPECT_EQ(request.destination.family, ZORP::kZorpFamilyIPv4);
    EXPECT_EQ(std::vector<uint8>(request.destination.address, request.destination.address + 4), (std::vector<uint8> { 239, 192, 0, 64 }));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.name), request.nameLength), "_ulm-scp");
    EXPECT_EQ(request.intervalMs, 5000u);
    EXPECT_EQ(request.payloadLength, 0);
}

// The receive channels of the PC's Dante interface "PC" and what each is subscribed to.
class FakeDante final : public Dante::IHandler {
public:
    void addListener(Dante::INotification*) override { }
    void removeListener(Dante::INotification*) override { }
    void requestStatusCheck() override { }
    int32 getDeviceCount() override { return 0; }
    const char* getDeviceName(int32) override { return nullptr; }
    bool isDeviceActive(const char*) override { return false; }
    int32 getDeviceKind(const char*) override { return 0; }
    const char* getDeviceModelId(const char*) override { return nullptr; }
    uint16 getChannelCount(const char* device, bool receive) override
    {
        return receive && std::strcmp(device, "PC") == 0 ? static_cast<uint16>(subscriptions.size()) : 0;
    }
    const char* getChannelConnectedTo(const char*, int32) override { return nullptr; }
    const char* getSubscribedDevice(const char*, int32 channel) override
    {
        const auto& [device, unitChannel] = subscriptions.at(static_cast<std::size_t>(channel));
        return device.empty() ? nullptr : device.c_str();
    }
    const char* getSubscribedChannel(const char*, int32 channel) override
    {
        const auto& [device, unitChannel] = subscriptions.at(static_cast<std::size_t>(channel));
        return unitChannel.empty() ? nullptr : unitChannel.c_str();
    }
    uint8 getChannelStatus(const char*, int32) override { return 0; }
    uint8 getChannelAvail(const char*, int32) override { return 0; }
    uint8 getChannelActive(const char*, int32) override { return 0; }
    const char* getRxChannelName(const char*, int32) override { return nullptr; }
    int32 setSubscription(const char*, int32, const char*, const char*) override { return 0; }
    int32 setChannelName(const char*, int32, const char*) override { return 0; }
    int32 identifyDevice(const char*) override { return 0; }

    std::vector<std::pair<std::string, std::string>> subscriptions;
};

class PortMessageCounter final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        if (message.isMessage(ScpDeviceFinder::kUpdateScpPortMessage))
            ++count;
        return 1;
    }
    int count { 0 };
};

class ScpDeviceFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostRunLoopAttachment::attach(static_cast<IHostServiceDirectory*>(&host.context()));
        finder = adoptRef(new ScpDeviceFinder(static_cast<IHostServiceDirectory*>(&host.context()), &dante));
        // No interface is named: the library runs, but no search.
        finder->setNetworkNames({});
        finder->start();
        ASSERT_NE(finder->messageGroup(), 0);
        FMessenger::instance()->addToGroup(finder->messageGroup(), &counter);
        address = "127.0.0." + std::to_string(g_finderAddress++);
        box = std::make_unique<HeadAmpProcess>(QM_SIM_STAGEBOX,
            std::vector<std::string> { "--address", address, "--family", "voa", "--name", "StageA" });
        ASSERT_TRUE(pumpUntil([&] { return boxLines("ready " + address + ":49280") == 1; }, 3000));
    }
    void TearDown() override
    {
        accessorObject = nullptr;
        if (finder)
            FMessenger::instance()->removeFromGroup(finder->messageGroup(), &counter);
        finder = nullptr;
        pumpUntil([&] { return host.pump() == 0; }, 3000);
        FMessenger::instance()->cancelMessages(&counter);
        HostRunLoopAttachment::detach();
    }
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (HeadAmpProcess::Clock::now() > end)
                return false;
            host.pump();
            FMessenger::instance()->dispatchMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        pumpUntil([] { return false; }, milliseconds);
    }
    void announce(bool alive = true)
    {
        ScpDeviceFinder::onDeviceFound(announcement(address, { "Ulmero", "Voa-M", "x", "y" }), alive);
    }
    std::size_t boxLines(const std::string& text)
    {
        const std::vector<HeadAmpProcess::Line> lines = box->lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; }));
    }
    std::size_t connections() { return boxLines("connected"); }
    PRAM_PrmAccessor* accessorWithFinder()
    {
        accessorObject = adoptRef(PRAM_PrmAccessor::createInstance(nullptr));
        void* view = nullptr;
        accessorObject->queryInterface(IPRAM_PrmAccessor::iid, &view);
        auto* made = static_cast<PRAM_PrmAccessor*>(static_cast<IPRAM_PrmAccessor*>(view));
        made->release();
        made->setDeviceFinder(finder.get());
        return made;
    }

    hostsim::Host host;
    FakeDante dante;
    PortMessageCounter counter;
    OPtr<ScpDeviceFinder> finder;
    OPtr<FUnknown> accessorObject;
    std::string address;
    std::unique_ptr<HeadAmpProcess> box;
};

TEST_F(ScpDeviceFinderTest, AUnitFeedingNoPortIsParkedAndPublishedOnceItDoes)
{
    // Without the interface name a found unit gets no client.
    announce();
    pumpFor(200);
    EXPECT_EQ(finder->clientAt(address), nullptr);

    finder->setInterfaceName(String("PC"));
    IPRAM_SCPClient* client = finder->clientAt(address);
    ASSERT_NE(client, nullptr);
    // It connects once, reads its name, and is parked: no port is fed by StageA.
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 1; }, 8000));
    EXPECT_FALSE(client->isReady());
    EXPECT_TRUE(finder->getClients().empty());
    // A second announcement makes no second client and leaves the parked one stopped.
    announce();
    pumpFor(200);
    EXPECT_EQ(finder->clientAt(address), client);
    EXPECT_EQ(connections(), 1u);

    dante.subscriptions = { { "", "" }, { "StageA", "05" }, { "StageA", "In" } };
    const int before = counter.count;
    finder->refresh();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    EXPECT_EQ(connections(), 2u);
    EXPECT_GT(counter.count, before);
    EXPECT_EQ(finder->portCount(), 3);
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    EXPECT_EQ(finder->findClientByPort(1), client);
    EXPECT_EQ(finder->findClientByPort(2), client);
    EXPECT_EQ(finder->findClientByPort(3), nullptr);
    EXPECT_EQ(finder->findClientByPort(-1), nullptr);
    EXPECT_EQ(finder->getPortChannel(0), -1);
    EXPECT_EQ(finder->getPortChannel(1), 4);
    EXPECT_EQ(finder->getPortChannel(2), -1);
    EXPECT_EQ(finder->getPortChannel(3), -1);

    // The accessor answers through the finder: port 1 is the unit's channel 4.
    PRAM_PrmAccessor* made = accessorWithFinder();
    EXPECT_TRUE(made->isVoaUnit(1));
    EXPECT_FALSE(made->isQVMUnit(1));
    EXPECT_FALSE(made->isVoaUnit(0));
    IValue* gain = made->getVoaParamValue(1, 20004);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain, client->getHAGainValue(4));
    EXPECT_EQ(made->getVoaParamKind(gain), 20004);
    EXPECT_EQ(made->getQVMParamKind(gain), 0);
    EXPECT_EQ(made->getVoaParamValue(1, 20006), nullptr);
    EXPECT_EQ(made->getVoaParamValue(2, 20000), nullptr);
    TArray<IValue*> values;
    made->enumVoaParams(&values);
    EXPECT_EQ(values.count(), 6 * client->getChannelCount());
    made->enumQVMParams(&values);
    EXPECT_EQ(values.count(), 0);

    // The subscription goes: the client is withdrawn, parked and stopped.
    dante.subscriptions = { { "", "" } };
    finder->refresh();
    EXPECT_TRUE(finder->getClients().empty());
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 2; }, 5000));
}

TEST_F(ScpDeviceFinderTest, AUnitGoneStopsItsClientAndComingBackStartsTheSameOne)
{
    dante.subscriptions = { { "StageA", "01" } };
    finder->setInterfaceName(String("PC"));
    finder->refresh();
    announce();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    IPRAM_SCPClient* client = finder->clientAt(address);
    EXPECT_EQ(finder->findClientByPort(0), client);

    announce(false);
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().empty(); }, 3000));
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 1; }, 5000));

    announce();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    EXPECT_EQ(finder->clientAt(address), client);
    EXPECT_EQ(connections(), 2u);
}

TEST_F(ScpDeviceFinderTest, OtherHostsAndLateCallbacksAreIgnored)
{
    finder->setInterfaceName(String("PC"));
    ScpDeviceFinder::onDeviceFound(announcement(address, { "Ulmero", "QVM-8" }), true);
    pumpFor(200);
    EXPECT_EQ(finder->clientAt(address), nullptr);
    // After teardown the callback does nothing.
    FMessenger::instance()->removeFromGroup(finder->messageGroup(), &counter);
    finder = nullptr;
    announce();
    pumpFor(100);
    EXPECT_EQ(connections(), 0u);
}

} // namespace
