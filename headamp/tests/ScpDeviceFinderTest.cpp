// The device finder: the announcement and channel-name tables, the search request, and a
// finder whose discovery callback is handed a sim_stagebox unit, with a Dante handler whose
// subscriptions decide whether the unit's client is published or parked.
#include "FinderFixture.h"
#include "StageBoxAddress.h"

#include "headamp/PRAM_PrmAccessor.h"
#include "headamp/ScpDeviceFinder.h"
#include "headamp/scp/IPRAM_SCPClient.h"
#include "headamp/zorp/ZorpPacket.h"
#include "headamp/zorp/ZorpPacketView.h"

#include "base/core/templates/TArray.h"
#include "base/modules/headamp/IHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// Each string becomes one length byte followed by its characters, with no terminator: "ZUX" gives
// 3, 'Z', 'U', 'X', and an empty string gives a single zero byte. The length is cast to uint8, so
// a text here must stay below 256 characters.
std::vector<uint8> payloadOf(std::initializer_list<std::string> strings)
{
    std::vector<uint8> bytes;
    for (const std::string& text : strings) {
        bytes.push_back(static_cast<uint8>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

// Fills in what the finder's callback is tested on: kind, address and payload. The copy into
// host.payload has no bound of its own, so the strings with their length bytes must fit that
// array. The result of inet_pton is not checked, so the address must be a well-formed dotted IPv4
// text.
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
    // Maker and model must agree: QVM-8 counts with ZUX but not with Ulmero, and Voa-M the other
    // way round. Further strings are optional, since two are enough for Voa-L2. The row with a
    // trailing space shows that near matches are refused.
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

// The first run of digits counts, wherever it stands: "In 12 of 16" takes 12 and yields 11. A name
// without digits yields -1, and so does "Ch0", because 0 - 1 is -1 too.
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
    // The two zeros are address and netmask, which inet_pton then writes in network byte order.
    // That is why the request's bytes can be compared in reading order below, 10, 1, 2, 3,
    // whatever the host's byte order.
    ScpDeviceFinder::Network network { "eth1", 0, 0, { 2, 0, 0, 0, 0, 7 } };
    inet_pton(AF_INET, "10.1.2.3", &network.address);
    inet_pton(AF_INET, "255.255.255.0", &network.netmask);
    const ZORP::ZorpServiceRequest request = ScpDeviceFinder::searchRequest(network);
    EXPECT_EQ(request.kind, ZORP::kZorpQuery);
    EXPECT_EQ(request.hardwareAddress[5], 7);
    EXPECT_EQ(request.localAddress.family, ZORP::kZorpFamilyIPv4);
    EXPECT_EQ(std::vector<uint8>(request.localAddress.address, request.localAddress.address + 4), (std::vector<uint8> { 10, 1, 2, 3 }));
    // Bytes 2 and 3 lie on either side of the /24 border, so a reversed mask would fail both
    // checks.
    EXPECT_EQ(request.netmask.address[2], 255);
    EXPECT_EQ(request.netmask.address[3], 0);
    // Port, group, service name and interval are written out here instead of being read from the
    // finder's constants, so changing a constant fails this test.
    EXPECT_EQ(request.port, 54330);
    EXPECT_EQ(request.destination.family, ZORP::kZorpFamilyIPv4);
    EXPECT_EQ(std::vector<uint8>(request.destination.address, request.destination.address + 4), (std::vector<uint8> { 239, 192, 0, 64 }));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.name), request.nameLength), "_ulm-scp");
    EXPECT_EQ(request.intervalMs, 5000u);
    EXPECT_EQ(request.payloadLength, 0);
}

// Stands in the finder's message group and counts only the port update message; other messages
// sent to the group are accepted with the same return value but leave the count alone.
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

class ScpDeviceFinderTest : public FinderFixture {
protected:
    // The order matters: the message group is asked for after start(), and must be non-zero before
    // the counter can join it. The box comes last and is waited for, so that a client started by a
    // test finds it listening. The interface name is left unset, which lets each test choose when
    // clients may be made.
    void SetUp() override
    {
        FinderFixture::SetUp();
        makeFinder();
        // No interface is named: the library runs, but no search.
        finder->setNetworkNames({});
        finder->start();
        ASSERT_NE(finder->messageGroup(), 0);
        FMessenger::instance()->addToGroup(finder->messageGroup(), &counter);
        // Each test takes the next number, so no two tests in this file share a box address within
        // one run.
        address = stageBoxAddress(g_finderAddress++);
        box = std::make_unique<HeadAmpProcess>(QM_SIM_STAGEBOX,
            std::vector<std::string> { "--address", address, "--family", "voa", "--name", "StageA" });
        ASSERT_TRUE(pumpUntil([&] { return boxLines("ready " + address + ":49280") == 1; }, 3000));
    }
    // The accessor goes first because it was given the finder as a raw pointer. The counter leaves
    // the group while the finder can still name it, and its pending messages are cancelled before
    // the member is destroyed. A test that drops the finder itself must take the counter out of
    // the group beforehand, since this branch is then skipped.
    void TearDown() override
    {
        accessorObject = nullptr;
        if (finder)
            FMessenger::instance()->removeFromGroup(finder->messageGroup(), &counter);
        dropFinder();
        FMessenger::instance()->cancelMessages(&counter);
        FinderFixture::TearDown();
    }
    // Calls the static discovery callback directly, so no datagram is needed; alive set to false
    // reports the same unit as gone.
    void announce(bool alive = true)
    {
        ScpDeviceFinder::onDeviceFound(announcement(address, { "Ulmero", "Voa-M", "x", "y" }), alive);
    }
    std::size_t connections() { return boxLines("connected"); }
    // The reference from createInstance is held by accessorObject, and the one added by
    // queryInterface is given back at once. The returned raw pointer therefore lives only as long
    // as accessorObject. The void pointer is cast to the interface it was queried as before going
    // down to the class, because the two addresses may differ.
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

    PortMessageCounter counter;
    OPtr<FUnknown> accessorObject;
    std::string address;
};

TEST_F(ScpDeviceFinderTest, AUnitFeedingNoPortIsParkedAndPublishedOnceItDoes)
{
    // Without the interface name a found unit gets no client.
    announce();
    pumpFor(200);
    EXPECT_EQ(finder->clientAt(address), nullptr);

    // The unit announced earlier was remembered: naming the interface gives it a client at once,
    // without another announcement.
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

    // The index in this list is the port. Port 0 has no source; port 1 is fed by "05", so channel
    // 4; port 2 is fed by the same unit, but "In" holds no number. Ports 1 and 2 thus both find
    // the client, while only port 1 has a channel.
    dante.subscriptions = { { "", "" }, { "StageA", "05" }, { "StageA", "In" } };
    const int before = counter.count;
    finder->refresh();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    // The parked client is started again rather than replaced, so the box sees a second connection
    // while the pointer taken earlier still matches.
    EXPECT_EQ(connections(), 2u);
    EXPECT_GT(counter.count, before);
    EXPECT_EQ(finder->portCount(), 3);
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    EXPECT_EQ(finder->findClientByPort(1), client);
    EXPECT_EQ(finder->findClientByPort(2), client);
    // Port 3 is one past the end and -1 lies before the start; both must give null instead of
    // reading outside the table.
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
    // Compared by pointer: the accessor hands out the client's own value object, so a change made
    // through either is the same change.
    EXPECT_EQ(gain, client->getHAGainValue(4));
    EXPECT_EQ(made->getVoaParamKind(gain), 20004);
    EXPECT_EQ(made->getQVMParamKind(gain), 0);
    EXPECT_EQ(made->getVoaParamValue(1, 20006), nullptr);
    // Port 2 has a Voa client but channel -1, so there is no value to return, whatever the
    // parameter.
    EXPECT_EQ(made->getVoaParamValue(2, 20000), nullptr);
    TArray<IValue*> values;
    made->enumVoaParams(&values);
    // Six values for each channel of the unit, whether or not a port is subscribed to it.
    EXPECT_EQ(values.count(), 6 * client->getChannelCount());
    // The same array is passed again and ends up empty, so the call replaces earlier contents
    // instead of appending to them.
    made->enumQVMParams(&values);
    EXPECT_EQ(values.count(), 0);

    // The subscription goes: the client is withdrawn, parked and stopped.
    dante.subscriptions = { { "", "" } };
    finder->refresh();
    // The withdrawal is complete when refresh() returns and needs no pumping; only the closing of
    // the connection is waited for. The count of 2 includes the close from the first parking.
    EXPECT_TRUE(finder->getClients().empty());
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 2; }, 5000));
}

TEST_F(ScpDeviceFinderTest, AUnitGoneDropsItsClientAndComingBackStartsANewOne)
{
    // With the subscription in place before the unit is found, the client is published from its
    // first connection and never parked. The two connections counted at the end are therefore one
    // for each client.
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
    // A unit that is gone loses its client altogether, whereas a parked one can still be reached
    // through clientAt.
    EXPECT_EQ(finder->clientAt(address), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 1; }, 5000));

    announce();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    // Only presence is checked. The old client may have been freed and the new one may lie at the
    // same address, so comparing the two pointers would prove nothing.
    EXPECT_NE(finder->clientAt(address), nullptr);
    EXPECT_EQ(connections(), 2u);
}

// Units that come and go in waves of the discovery table's size, each at an address of its
// own (host 0 of a loopback net, which no simulated box takes): the map keeps the client of
// the unit that stays and of no unit that went.
TEST_F(ScpDeviceFinderTest, TheClientsOfUnitsThatWentAreDropped)
{
    // 2000 is not a multiple of 32, so the loop runs 63 waves; the last starts at unit 1984 and
    // ends at 2015.
    constexpr int kUnits = 2000;
    constexpr int kWave = 32;
    finder->setInterfaceName(String("PC"));
    announce();
    ASSERT_TRUE(pumpUntil([&] { return finder->clientCount() == 1; }, 3000));
    const auto unitAddress = [](int unit) { return "127." + std::to_string(unit / 256 + 1) + "." + std::to_string(unit % 256) + ".0"; };
    for (int first = 0; first < kUnits; first += kWave) {
        for (bool alive : { true, false }) {
            for (int unit = first; unit < first + kWave; ++unit)
                ScpDeviceFinder::onDeviceFound(announcement(unitAddress(unit), { "Ulmero", "Voa-S" }), alive);
            // 33 while a wave is present, the 32 and the unit that stays, then 1. Waiting for each
            // count lets the finder work off one batch of callbacks before the next is sent.
            // clientCount also includes clients that are not published, as no port is subscribed
            // here.
            const std::size_t expected = alive ? kWave + 1 : 1;
            ASSERT_TRUE(pumpUntil([&] { return finder->clientCount() == expected; }, 5000)) << "wave at unit " << first;
        }
    }
    EXPECT_NE(finder->clientAt(address), nullptr) << "the unit that stays keeps its client";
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
    // Counted from the box's own output, which still tells the truth once the finder is gone.
    EXPECT_EQ(connections(), 0u);
}

// The box's discovery form, asked by unicast on loopback (which carries no multicast): the
// finder's query is answered from the box's address with an announcement the library parses
// and the finder accepts; a silent box answers nothing.
TEST(ScpStageBoxDiscoveryTest, AQueryIsAnsweredWithTheBoxsAnnouncementUntilSilenced)
{
    const std::string address = stageBoxAddress(g_finderAddress++);
    HeadAmpProcess box(QM_SIM_STAGEBOX, { "--address", address, "--discovery", "127.0.0.1", "--name", "StageA" });
    // Counts lines by their beginning, since lines such as "ready" may carry more text after the
    // word.
    const auto linesOf = [&](const std::string& prefix) {
        const std::vector<HeadAmpProcess::Line> lines = box.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text.rfind(prefix, 0) == 0; });
    };
    const auto end = HeadAmpProcess::Clock::now() + std::chrono::seconds(3);
    while (linesOf("ready") == 0 && HeadAmpProcess::Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(linesOf("ready"), 1);

    const int finderSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
    // The port is left at zero, so the system picks a free one, and the answer has to come back to
    // that port.
    ASSERT_EQ(::bind(finderSocket, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_port = htons(ScpDeviceFinder::kDiscoveryPort);
    inet_pton(AF_INET, address.c_str(), &target.sin_addr);
    ZORP::ZorpPacketFields query;
    query.kind = ZORP::kZorpQuery;
    query.localAddress.family = ZORP::kZorpFamilyIPv4;
    std::memcpy(query.localAddress.address, &local.sin_addr, 4);
    const uint8 hardware[6] {};
    query.hardwareAddress = hardware;
    query.nameLength = static_cast<uint8>(std::strlen(ScpDeviceFinder::kServiceName));
    query.name = reinterpret_cast<const uint8*>(ScpDeviceFinder::kServiceName);
    uint8 datagram[ZORP::kZorpDatagramBytes];
    uint32 length = 0;
    ASSERT_EQ(ZORP::buildPacket(query, datagram, &length), ZORP::kZorpOk);
    const uint8* sent = datagram;
    uint8 answer[ZORP::kZorpDatagramBytes];
    sockaddr_in source {};
    // The answer's length, or -1 when none comes within a second.
    const auto ask = [&]() -> ssize_t {
        ::sendto(finderSocket, sent, length, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
        pollfd wait { finderSocket, POLLIN, 0 };
        // A timeout (0) and a poll error (-1) both end as "no answer".
        if (::poll(&wait, 1, 1000) != 1)
            return -1;
        // recvfrom reads this as the size of the buffer, so it must be set before each call.
        socklen_t sourceSize = sizeof source;
        return ::recvfrom(finderSocket, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&source), &sourceSize);
    };

    const ssize_t got = ask();
    ASSERT_GT(got, 0);
    char sourceText[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &source.sin_addr, sourceText, sizeof sourceText);
    EXPECT_EQ(std::string(sourceText), address);
    ZORP::ZorpPacketView view;
    ASSERT_EQ(ZORP::parsePacket(&view, answer, static_cast<uint32>(got)), ZORP::kZorpOk);
    ZORP::ZorpHostInfo host;
    ZORP::ZorpAddress none;
    ASSERT_EQ(ZORP::toHostInfo(&host, &view, &none, &none), ZORP::kZorpOk);
    EXPECT_EQ(host.kind, ZORP::kZorpHostAnnouncement);
    // The address inside the packet is checked apart from the datagram's source address above; the
    // finder reads the former.
    EXPECT_EQ(std::memcmp(host.address.address, &target.sin_addr, 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host.name), host.nameLength), "_ulm-scp");
    EXPECT_EQ(ScpDeviceFinder::classify({ host.payload, host.payloadLength }), ScpDeviceFinder::Family::Voa);

    box.send("discovery off\n");
    // The box must have confirmed the command before the next query, or it might still answer it.
    const auto silenced = HeadAmpProcess::Clock::now() + std::chrono::seconds(3);
    while (linesOf("ok") == 0 && HeadAmpProcess::Clock::now() < silenced)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ask(), -1);
    // Two queries seen but one answered: the second did arrive, so the missing answer is silence
    // and not a lost datagram.
    EXPECT_EQ(linesOf("query"), 2);
    EXPECT_EQ(linesOf("answered"), 1);
    ::close(finderSocket);
}

} // namespace
