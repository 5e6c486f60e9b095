#include "base/core/object/OPtr.h"
#include "base/network/NServer.h"
#include "base/network/lan/NLanCodec.h"
#include "base/network/lan/NMessenger.h"
#include "base/objects/sockets/HostNameLookUp.h"
#include "base/objects/sockets/NBroadcastStream.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// One namespace for the whole file: the helpers share a unity batch with other tests.
namespace Quillmark::LanMessengerTests {

// What a receiver got: each message's name and attributes as text.
struct Received {
    std::string name;
    std::string program;
    std::string address;
    std::string sender;
    int64 port = 0;
    int64 value = 0;
    int64 sentTick = 0;
    int64 arrivalTick = 0;
};

std::string textOf(FMessage& message, const char8* name)
{
    if (auto* text = dynamic_cast<CmString*>(message.getObject(name))) {
        String copy(*text);
        copy.toMultiByte(kCodePageUtf8);
        return copy.narrowText();
    }
    const char8* narrow = message.getString8(name);
    return narrow ? narrow : "";
}

class Recorder : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        received.push_back(Received { message.name().narrowText(), textOf(message, NMessenger::kProgramNameAttribute),
            textOf(message, NMessenger::kRemoteAddressAttribute), textOf(message, NMessenger::kSenderAttribute),
            message.getInt(NMessenger::kRemotePortAttribute), message.getInt("value"),
            message.getInt(NMessenger::kSentTickAttribute), message.getInt(NMessenger::kArrivalTickAttribute) });
        return 1;
    }
    std::vector<Received> received;
};

// Delivers posted messages until done answers true or the time runs out.
bool deliverUntil(const std::function<bool()>& done, int32 milliseconds = 3000)
{
    for (int32 waited = 0; waited < milliseconds; waited += 10) {
        FMessenger::instance()->dispatchMessages();
        if (done())
            return true;
        platform::sleepMilliseconds(10);
    }
    return false;
}

void announce(NMessenger& messenger, const std::string& text, const char* sender = "127.0.0.1")
{
    messenger.handleDatagram(reinterpret_cast<const uint8*>(text.c_str()), int32(text.size() + 1), String(sender));
}

struct LanMessenger : ::testing::Test {
    LanMessenger() { messenger.addListener(&listener); }
    ~LanMessenger() override
    {
        messenger.removeListener(&listener);
        FMessenger::instance()->cancelMessages(&listener);
    }
    std::vector<Received> announced()
    {
        FMessenger::instance()->dispatchMessages();
        std::vector<Received> got = listener.received;
        listener.received.clear();
        return got;
    }

    NMessenger messenger;
    Recorder listener;
};

TEST_F(LanMessenger, AnnouncementsNameTheirAddressesAndThePeerIsTheirSource)
{
    ASSERT_EQ(NMessenger::instance(), &messenger);
    const std::string own(messenger.getHostName().narrowText());
    struct Case {
        std::string text;
        size_t messages;
    };
    const std::vector<Case> refused {
        { std::string("pock...pock...QUILLMARK app 1 7001 ") + (own.empty() ? "self" : own), own.empty() ? 1u : 0u },
        { "pock...pock...QUILLMARK app 1 0 other", 0 },
        { "pock...pock...QUILLMARK app 1 -1 other", 0 },
        { "pock...pock...QUILLMARK app 1 x other", 0 },
        { "pock...pock...QUILLMARK app 1 65536 other", 0 },
        { "pock...pock...QUILLMARK app 1 70000 other", 0 },
        { "pock...pock...QUILLMARK app 1 7001", 0 },
        { "hello there app 1 7001 other", 0 },
    };
    for (const Case& c : refused) {
        announce(messenger, c.text);
        EXPECT_EQ(announced().size(), c.messages) << c.text;
    }
    messenger.removePeer(String("127.0.0.1"), 7001);

    // Upper case of the own name counts as the own name.
    if (!own.empty()) {
        std::string upper(own);
        for (char& ch : upper)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        announce(messenger, "pock...pock...QUILLMARK app 1 7001 " + upper);
        EXPECT_TRUE(announced().empty());
    }

    announce(messenger, "pock...pock...QUILLMARK Desk_Mix 2_0 7001 peerhost 10.0.0.5 10.0.0.6 name 10.0.0.7", "10.1.1.1");
    std::vector<Received> got = announced();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "kNetAvailableMessage");
    EXPECT_EQ(got[0].program, "Desk Mix");
    EXPECT_EQ(got[0].sender, "peerhost");
    EXPECT_EQ(got[0].port, 7001);
    EXPECT_EQ(got[1].sender, "");
    EXPECT_EQ(got[2].sender, "");
    EXPECT_EQ((std::vector<std::string> { got[0].address, got[1].address, got[2].address }),
        (std::vector<std::string> { "10.0.0.5", "10.0.0.6", "10.0.0.7" }));
    // The peer is where the datagram came from, not an address it names; once.
    EXPECT_EQ(messenger.countPeers(), 1);
    EXPECT_TRUE(messenger.hasPeer(String("10.1.1.1"), 7001));
    announce(messenger, "pock...pock...QUILLMARK Desk_Mix 2_0 7001 peerhost", "10.1.1.1");
    EXPECT_EQ(announced()[0].address, "10.1.1.1");
    EXPECT_EQ(messenger.countPeers(), 1);

    messenger.addPeer(String("10.1.1.1"), 7002);
    announce(messenger, "bye byeDesk_Mix 2_0 7001 peerhost", "10.1.1.1");
    got = announced();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "kNetByeByeMessage");
    EXPECT_FALSE(messenger.hasPeer(String("10.1.1.1"), 7001));
    EXPECT_TRUE(messenger.hasPeer(String("10.1.1.1"), 7002));
}

TEST_F(LanMessenger, PeersAreCappedExpiredAndDottedOnly)
{
    EXPECT_FALSE(messenger.addPeer(String("peer.example"), 7001));
    for (int32 i = 0; i < NMessenger::kMaxPeers; ++i)
        EXPECT_TRUE(messenger.addPeer(String(("10.2.0." + std::to_string(i + 1)).c_str()), 7001));
    EXPECT_FALSE(messenger.addPeer(String("10.3.0.1"), 7001));
    EXPECT_EQ(messenger.countPeers(), NMessenger::kMaxPeers);
    messenger.setPeerLifetime(0);
    platform::sleepMilliseconds(5);
    EXPECT_TRUE(messenger.addPeer(String("10.3.0.1"), 7001));
    EXPECT_EQ(messenger.countPeers(), 1);
}

// Builds the bytes of a message body by hand: big-endian words and strings.
struct Bytes {
    Bytes& word(uint32 value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(uint8(value >> shift));
        return *this;
    }
    Bytes& half(uint16 value)
    {
        data.push_back(uint8(value >> 8));
        data.push_back(uint8(value));
        return *this;
    }
    Bytes& text(const std::string& value)
    {
        word(uint32(value.size() + 1));
        data.insert(data.end(), value.begin(), value.end());
        data.push_back(0);
        return *this;
    }
    std::vector<uint8> data;
};

OPtr<FMessage> decoded(const std::string& bytes, String& receiver)
{
    const auto* data = reinterpret_cast<const uint8*>(bytes.data());
    int32 name = NLanCodec::decodeReceiverName(data, int32(bytes.size()), receiver);
    if (name <= 0)
        return {};
    return NLanCodec::decodeMessage(data, int32(bytes.size()), name);
}

TEST(LanCodec, MessagesCarryNumbersAndTextsOnly)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Levels"));
    message->setInt("value", -7);
    message->setFloat("gain", 0.5);
    message->setString8("label", "left");
    message->setObject("title", adoptRef(new CmString("Main")).take(), true);
    String receiver;
    OPtr<FMessage> back = decoded(NLanCodec::encodeMessage("Mixer", *message), receiver);
    ASSERT_TRUE(back);
    EXPECT_STREQ(receiver.narrowText(), "Mixer");
    EXPECT_STREQ(back->getName(), "Levels");
    EXPECT_EQ(back->getInt("value"), -7);
    EXPECT_EQ(back->getFloat("gain"), 0.5);
    EXPECT_EQ(textOf(*back, "label"), "left");
    EXPECT_EQ(textOf(*back, "title"), "Main");
}

TEST(LanCodec, CraftedInputIsRefusedWithoutObjects)
{
    NMessenger real;
    ASSERT_EQ(NMessenger::instance(), &real);
    OPtr<FMessage> carrier = adoptRef(new FMessage("Carrier"));
    carrier->setObject("object", adoptRef(new NMessenger).take(), true);
    std::string withMessenger = NLanCodec::encodeMessage("Mixer", *carrier);

    OPtr<FMessage> many = adoptRef(new FMessage("Many"));
    for (int32 i = 0; i <= NLanCodec::kMaxAttributes; ++i)
        many->setInt(("a" + std::to_string(i)).c_str(), i);

    const std::string body = std::string("\0\0\0\x06Mixer\0", 10);
    auto asText = [](const Bytes& bytes) { return std::string(bytes.data.begin(), bytes.data.end()); };
    const std::vector<std::pair<const char*, std::string>> cases {
        { "kind 1", body + asText(Bytes().word(1).text("m").word(0)) },
        { "an NMessenger object", withMessenger },
        { "a huge name size", body + asText(Bytes().word(0).word(0x7FFFFFF0)) },
        { "a huge attribute name size", body + asText(Bytes().word(0).text("m").word(1).word(0x40000000)) },
        // The object of attribute "a" refers to its own class record, 32 bytes from the
        // connection's start.
        { "a class reference loop", body + asText(Bytes().word(0).text("m").word(1).text("a").half(2).word(0x80000020).word(4)) },
        { "a pointer attribute", body + asText(Bytes().word(0).text("m").word(1).text("a").half(0x200).word(0).word(0)) },
        { "too many attributes", NLanCodec::encodeMessage("Mixer", *many) },
        { "a truncated message", NLanCodec::encodeMessage("Mixer", *carrier).substr(0, 20) },
    };
    for (const auto& [what, bytes] : cases) {
        String receiver;
        EXPECT_FALSE(decoded(bytes, receiver)) << what;
    }
    String name;
    const std::string longName = asText(Bytes().word(0x7FFFFFFF));
    EXPECT_EQ(NLanCodec::decodeReceiverName(reinterpret_cast<const uint8*>(longName.data()), 4, name), -1);
    const std::string negative = asText(Bytes().word(0xFFFFFFFF));
    EXPECT_EQ(NLanCodec::decodeReceiverName(reinterpret_cast<const uint8*>(negative.data()), 4, name), -1);

    // The second messenger made for the attribute took nothing over.
    EXPECT_EQ(NMessenger::instance(), &real);
    OPtr<FMessage> hello = adoptRef(new FMessage(NMessenger::kHelloMessage));
    hello->setObject(NMessenger::kRemoteAddressAttribute, adoptRef(new CmString("10.4.0.1")).take(), true);
    hello->setInt(NMessenger::kMessagePortAttribute, 7001);
    EXPECT_EQ(FMessenger::instance()->sendToNamed(NMessenger::kReceiverName, hello), 1);
    EXPECT_TRUE(real.hasPeer(String("10.4.0.1"), 7001));
}

TEST_F(LanMessenger, ANameLookUpAnswersItsReceiverWhileItIsHeld)
{
    setHostNameLookUpAllowed(false);
    struct Results : CmObject {
        int32 handleMessage(FMessage& message) override
        {
            hosts.push_back(std::string(message.getString8("IP")) + "=" + message.getString8("Host"));
            return 1;
        }
        std::vector<std::string> hosts;
    };
    OPtr<Results> results = adoptRef(new Results);
    EXPECT_FALSE(messenger.lookupHostName("10.6.0.1", results.get()));
    EXPECT_TRUE(deliverUntil([&] { return !results->hosts.empty(); }));
    EXPECT_EQ(results->hosts, std::vector<std::string> { "10.6.0.1=10.6.0.1" });
    String name;
    EXPECT_FALSE(NMessenger::resolveHostName("not an address", name));
    EXPECT_STREQ(name.narrowText(), "not an address");
    setHostNameLookUpAllowed(true);
}

TEST(LanMessengerFlag, WithoutALanMessengerTheNetworkFlagDeliversLocally)
{
    ASSERT_EQ(FMessenger::instance()->getLanMessenger(), nullptr);
    Recorder target;
    FMessenger& messenger = *FMessenger::instance();
    ASSERT_TRUE(messenger.registerReceiver("LanTarget", &target));
    OPtr<FMessage> message = adoptRef(new FMessage("Ping"));
    EXPECT_EQ(messenger.sendToNamed("LanTarget", message, true), 1);
    EXPECT_EQ(target.received.size(), 1u);
    messenger.unregisterReceiver("LanTarget");
}

// The cases below use the ports of the LAN messenger and a real broadcast, so they run only
// inside the private network of the script lan-network, whose interface has the address
// kOwnAddress.
constexpr char kOwnAddress[] = "10.77.0.1";
// The namespace has no name server: addresses are not looked up.
struct LanMessengerNetwork : LanMessenger {
    void SetUp() override
    {
        if (!std::getenv("QM_PRIVATE_NETWORK"))
            GTEST_SKIP() << "runs inside a private network namespace only (the script lan-network)";
        setHostNameLookUpAllowed(false);
        ASSERT_TRUE(messenger.start(false));
    }
    ~LanMessengerNetwork() override { setHostNameLookUpAllowed(true); }
};

TEST_F(LanMessengerNetwork, StartsOnceAndATakenPortFails)
{
    EXPECT_EQ(messenger.getPort(), NMessenger::kMessagePort);
    EXPECT_TRUE(messenger.start(false));
    NMessenger second;
    EXPECT_FALSE(second.start(false));
    second.stop();
    // The second messenger's stop left the real one registered.
    OPtr<FMessage> hello = adoptRef(new FMessage(NMessenger::kHelloMessage));
    hello->setObject(NMessenger::kRemoteAddressAttribute, adoptRef(new CmString("10.5.0.1")).take(), true);
    hello->setInt(NMessenger::kMessagePortAttribute, 7001);
    EXPECT_EQ(FMessenger::instance()->sendToNamed(NMessenger::kReceiverName, hello), 1);
    EXPECT_TRUE(messenger.hasPeer(String("10.5.0.1"), 7001));
}

TEST_F(LanMessengerNetwork, AHelloIsAnsweredOverTcpAndByeRemovesThePeer)
{
    OPtr<NServer> peer = adoptRef(new NServer(7101, platform::kProtocolTcp));
    ASSERT_TRUE(peer->listen(4));
    OPtr<NBroadcastStream> sender = adoptRef(new NBroadcastStream(NBroadcastStream::kSender));
    ASSERT_TRUE(sender->openBroadcast(NMessenger::kAnnouncePort));
    const std::string hello = NLanCodec::formatAnnouncement(true, "Peer App", "1", 7101, "peerhost", {});
    ASSERT_EQ(sender->writeRaw(hello.data(), int64(hello.size())), int64(hello.size()));
    ASSERT_TRUE(deliverUntil([&] { return messenger.hasPeer(String(kOwnAddress), 7101); }));

    OPtr<NStream> answer = adoptRef(peer->accept());
    ASSERT_TRUE(answer);
    std::string bytes(512, '\0');
    bytes.resize(size_t(std::max<int64>(0, answer->readRaw(bytes.data(), int64(bytes.size())))));
    String receiver;
    OPtr<FMessage> greeting = decoded(bytes, receiver);
    ASSERT_TRUE(greeting);
    EXPECT_STREQ(receiver.narrowText(), NMessenger::kReceiverName);
    EXPECT_STREQ(greeting->getName(), NMessenger::kHelloMessage);
    EXPECT_EQ(greeting->getInt(NMessenger::kMessagePortAttribute), NMessenger::kMessagePort);

    const std::string bye = NLanCodec::formatAnnouncement(false, "Peer App", "1", 7101, "peerhost", {});
    sender->writeRaw(bye.data(), int64(bye.size()));
    EXPECT_TRUE(deliverUntil([&] { return !messenger.hasPeer(String(kOwnAddress), 7101); }));
}

TEST_F(LanMessengerNetwork, TheNetworkFlagReachesTheReceiverOfAPeer)
{
    // This messenger is its own peer: what it sends comes back over TCP.
    Recorder target;
    FMessenger& local = *FMessenger::instance();
    ASSERT_TRUE(local.registerReceiver("LanTarget", &target));
    messenger.addPeer(String(kOwnAddress), NMessenger::kMessagePort);
    messenger.acceptFromNetwork("LanTarget");
    struct FixedTicks : NTickSource {
        bool getTicks(int64& ticks) override
        {
            ticks = 42;
            return true;
        }
    };
    messenger.setTickSource(adoptRef(new FixedTicks).get());
    OPtr<FMessage> ping = adoptRef(new FMessage("Ping"));
    ping->setInt("value", 2);
    EXPECT_EQ(local.sendToNamed("LanTarget", ping, true), 1);
    ASSERT_EQ(target.received.size(), 1u) << "delivered here at once";
    ASSERT_TRUE(deliverUntil([&] { return target.received.size() == 2; }));
    EXPECT_EQ(target.received[1].value, 2);
    EXPECT_EQ(target.received[1].address, kOwnAddress);
    EXPECT_EQ(target.received[1].sentTick, 42);
    EXPECT_EQ(target.received[1].arrivalTick, 42);
    messenger.setTickSource(nullptr);

    // A receiver that refuses the network gets its messages here only.
    messenger.refuseFromNetwork("LanTarget");
    OPtr<FMessage> refused = adoptRef(new FMessage("Ping"));
    refused->setInt("value", 3);
    local.sendToNamed("LanTarget", refused, true);
    EXPECT_EQ(target.received.size(), 3u);
    EXPECT_FALSE(deliverUntil([&] { return target.received.size() > 3; }, 500));
    local.unregisterReceiver("LanTarget");
}

TEST_F(LanMessengerNetwork, BadConnectionsPostNothingAndDownPeersGo)
{
    // A message of kind 1: the connection is closed without a reply.
    OPtr<NStream> wrong = adoptRef(new NStream);
    ASSERT_TRUE(wrong->open("127.0.0.1", NMessenger::kMessagePort, platform::kProtocolTcp));
    const std::string kindOne = std::string("\0\0\0\x12kNetMessengerName\0\0\0\0\x01", 26);
    wrong->writeRaw(kindOne.data(), int64(kindOne.size()));
    char reply[8];
    EXPECT_EQ(wrong->readRaw(reply, sizeof(reply)), 0);

    messenger.addPeer(String(kOwnAddress), 7199);
    OPtr<FMessage> ping = adoptRef(new FMessage("Ping"));
    messenger.sendToAll("LanTarget", *ping);
    EXPECT_TRUE(deliverUntil([&] { return messenger.countPeers() == 0; }));

    // A silent peer holds its connection open while the messenger stops.
    OPtr<NStream> silent = adoptRef(new NStream);
    ASSERT_TRUE(silent->open("127.0.0.1", NMessenger::kMessagePort, platform::kProtocolTcp));
    platform::sleepMilliseconds(50);
    auto before = std::chrono::steady_clock::now();
    messenger.stop();
    auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(NMessenger::kThreadWaitMs));
    EXPECT_EQ(messenger.getPort(), 0);
}

} // namespace Quillmark::LanMessengerTests

namespace Quillmark::LanMessengerTests {

// What each side of the pair says once its checks are done.
constexpr char8 kChecksDoneMessage[] = "ChecksDone";
// How long one side waits for the other's checks: it may still wait for this side's ping.
constexpr int32 kOtherSideChecksMs = 20000;

// Two instances on two hosts, one per side of the script lan-pair: each lists the other
// once and receives the other's message sent with the network flag.
TEST(LanMessengerPair, TwoInstancesListEachOtherAndExchangeAMessage)
{
    const char* side = std::getenv("QM_LAN_SIDE");
    if (!side)
        GTEST_SKIP() << "runs on the two sides of the script lan-pair only";
    const bool alpha = std::string(side) == "alpha";
    const String other(alpha ? "10.78.0.2" : "10.78.0.1");
    setHostNameLookUpAllowed(false);
    NMessenger messenger;
    Recorder listener;
    Recorder target;
    messenger.addListener(&listener);
    FMessenger& local = *FMessenger::instance();
    ASSERT_TRUE(local.registerReceiver("LanPeerTest", &target));
    messenger.acceptFromNetwork("LanPeerTest");
    ASSERT_TRUE(messenger.start(false));

    ASSERT_TRUE(deliverUntil([&] { return messenger.hasPeer(other, NMessenger::kMessagePort); }, 8000));
    OPtr<FMessage> ping = adoptRef(new FMessage("Ping"));
    ping->setInt("value", alpha ? 1 : 2);
    EXPECT_EQ(local.sendToNamed("LanPeerTest", ping, true), 1);
    auto fromOther = [&] {
        return std::any_of(target.received.begin(), target.received.end(),
            [&](const Received& r) { return r.address == other.narrowText() && r.value == (alpha ? 2 : 1); });
    };
    EXPECT_TRUE(deliverUntil(fromOther, 8000));
    EXPECT_EQ(messenger.countPeers(), 1);
    // Each side heard the other's hello or its answer; beta, which started first, hears alpha's
    // hello, on its announcement receiver's thread of low priority, which may come to it only
    // after the message exchange.
    if (!alpha) {
        EXPECT_TRUE(deliverUntil(
            [&] {
                return std::any_of(listener.received.begin(), listener.received.end(),
                    [](const Received& r) { return r.name == NLanCodec::kAvailableMessage && r.sender == "alpha"; });
            },
            8000))
            << "beta did not hear the hello of alpha";
    }

    // Neither side says bye before both have checked: each says when its checks are done and
    // stops once the other has said so. The other's bye counts as well, as its stop may drop
    // its word still queued, and it says bye only after this side's word came.
    OPtr<FMessage> checked = adoptRef(new FMessage(kChecksDoneMessage));
    local.sendToNamed("LanPeerTest", checked, true);
    const std::string otherName = alpha ? "beta" : "alpha";
    auto otherChecked = [&] {
        return std::any_of(target.received.begin(), target.received.end(),
                   [&](const Received& r) { return r.name == kChecksDoneMessage && r.address == other.narrowText(); })
            || std::any_of(listener.received.begin(), listener.received.end(),
                [&](const Received& r) { return r.name == NLanCodec::kByeByeMessage && r.sender == otherName; });
    };
    EXPECT_TRUE(deliverUntil(otherChecked, kOtherSideChecksMs))
        << otherName << " (" << other.narrowText() << ") said neither that its checks were done nor bye";
    messenger.stop();
    messenger.removeListener(&listener);
    local.cancelMessages(&listener);
    local.unregisterReceiver("LanPeerTest");
    setHostNameLookUpAllowed(true);
}

} // namespace Quillmark::LanMessengerTests
