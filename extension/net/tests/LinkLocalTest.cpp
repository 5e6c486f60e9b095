// Runs inside the namespace that in-veth-namespace.sh makes: the loopback and the veth
// pair vA/vB, both up with their link-local addresses.
#include "extension/net/CommunicationThread.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/SystemNetworkInterfaceSource.h"
#include "extension/net/TCPThread.h"
#include "platform/network/Socket.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <net/if.h>
#include <optional>
#include <string>

using namespace Quillmark;

namespace {

// Polls about every 10 ms for some 5 seconds. The condition is called again on each round, so it
// may do work of its own, as the calls that rebuild the interface list do.
bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        platform::sleepMilliseconds(10);
    }
    // One last look after the final sleep, so that a change during that sleep still counts.
    return condition();
}

// Counts the connections handed to it. The counter is atomic because the test polls it while the
// started listener may be adding to it.
class CountingSession : public CommunicationThread {
public:
    // The socket has no name and is not kept, so the accepted connection is closed as soon as the
    // call is over. A client can rely on having connected, not on the connection staying open.
    bool onAccept(std::unique_ptr<platform::Socket>) override
    {
        accepted.fetch_add(1);
        return true;
    }
    std::atomic<int> accepted { 0 };
};

// Matches by the kernel's interface index, so the record's own name texts play no part. The
// pointer leads into the list, so the list has to outlive it. The answer is null when no record
// has the index, which the tests check before they use it.
const NetworkInterface* recordNamed(NetworkInterfaceList& list, const char* name)
{
    for (int32 index = 0; index < list.count(); ++index)
        if (list.at(index)->interfaceIndex == if_nametoindex(name))
            return list.at(index);
    return nullptr;
}

// The whole line the listener is expected to write, newline included. It is compared for equality,
// so any change to the listener's wording has to be made here too.
std::string busyPortLine(int32 busyPort, const std::string& node, int32 takenPort)
{
    return "deskbridge: port " + std::to_string(busyPort) + " of " + node
        + " is busy outside this host's sessions; this session listens on port " + std::to_string(takenPort)
        + " instead\n";
}

} // namespace

// The listener binds the interface's link-local address with its scope: reachable over
// the link from the other end of the pair.
TEST(LinkLocalTest, ListenerBindsTheInterfacesLinkLocalAddress)
{
    // Outside the namespace the test fails here instead of being skipped; the interface count and
    // the free ports checked below hold only inside it.
    ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh";
    NetworkInterfaceList list(SystemNetworkInterfaceSource::instance());
    // The link-local addresses may appear a little after the links go up, so the list is rebuilt
    // until it has both ends. Two records means vA and vB; the loopback is not among them.
    ASSERT_TRUE(eventually([&] { return list.build() && list.count() == 2; }));
    const NetworkInterface* a = recordNamed(list, "vA");
    ASSERT_NE(a, nullptr);
    CountingSession session;
    TCPThread listener(list, &session);
    ASSERT_TRUE(listener.listenOnFirstFreePort(a->interfaceId));
    EXPECT_EQ(listener.port(), TCPThread::kFirstPort) << "the namespace has every port free";
    listener.start();

    platform::Endpoint6 target;
    target.address = a->address;
    target.port = uint16(listener.port());
    // The address is vA's but the scope is vB: the connection leaves through vB and arrives at vA
    // over the link. With vA's own index the kernel would deliver it locally and the link would go
    // untested.
    target.scopeId = if_nametoindex("vB");
    platform::Socket client;
    ASSERT_TRUE(client.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0));
    ASSERT_TRUE(client.connect6(target));
    // The kernel can complete the connect before the listener has passed the socket on, so the
    // count is waited for.
    EXPECT_TRUE(eventually([&] { return session.accepted.load() == 1; }));

    // Address and port stay the same and only the scope changes, so a refusal can come only from
    // the scope.
    platform::Socket wrongScope;
    target.scopeId = if_nametoindex("lo");
    ASSERT_TRUE(wrongScope.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0));
    EXPECT_FALSE(wrongScope.connect6(target)) << "link-local addresses are not reached over another link";
}

// A datagram to ff02::1 sent out of one end reaches a socket that joined the group on the
// other end, and, with multicast loopback on, the sender's own member.
TEST(LinkLocalTest, MulticastByInterfaceIndex)
{
    ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh";
    // Starts as all zeros, so setting bytes 0, 1 and 15 is enough to give ff02::1.
    platform::Address6 allNodes {};
    allNodes[0] = 0xFF;
    allNodes[1] = 0x02;
    allNodes[15] = 0x01;
    int indexA = int(if_nametoindex("vA"));
    int indexB = int(if_nametoindex("vB"));
    // if_nametoindex answers 0 for an unknown name, and index 0 would leave the choice of
    // interface to the system.
    ASSERT_GT(indexA, 0);

    platform::Socket receiver;
    ASSERT_TRUE(receiver.open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0));
    ASSERT_TRUE(receiver.setOption(platform::Socket::Option::ReuseAddress, 1));
    platform::Endpoint6 any;
    any.port = 50000;
    ASSERT_TRUE(receiver.bind6(any));
    // Membership is held per interface. The copy that crosses the link comes in on vB and the
    // looped one on vA, so each needs its own join.
    ASSERT_TRUE(receiver.joinGroup6(allNodes, indexB));
    ASSERT_TRUE(receiver.joinGroup6(allNodes, indexA));

    platform::Socket sender;
    ASSERT_TRUE(sender.open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0));
    ASSERT_TRUE(sender.setOption(platform::Socket::Option::MulticastInterface6, indexA));
    ASSERT_TRUE(sender.setOption(platform::Socket::Option::MulticastLoopback6, 1));
    platform::Endpoint6 group;
    group.address = allNodes;
    group.port = 50000;
    group.scopeId = uint32(indexA);
    const char message[] = "VKWP";
    // Sends the four letters without the string's terminating zero.
    ASSERT_EQ(sender.sendTo6(message, 4, group), 4);

    // Once over the link (in on vB), once looped back (on vA).
    for (int copy = 0; copy < 2; ++copy) {
        // The two copies have the same content and both come from vA, so the loop does not depend
        // on which arrives first.
        ASSERT_TRUE(receiver.waitFor(platform::Socket::Condition::Readable, 5000)) << copy;
        char buffer[16] = {};
        platform::Endpoint6 from;
        EXPECT_EQ(receiver.receiveFrom6(buffer, sizeof(buffer), from), 4);
        EXPECT_EQ(std::memcmp(buffer, message, 4), 0);
        // The sender was never bound; the kernel picks a source address of the outgoing interface,
        // here one starting fe80.
        EXPECT_EQ(from.address[0], 0xFE);
        EXPECT_EQ(from.address[1], 0x80);
    }
    EXPECT_TRUE(receiver.leaveGroup6(allNodes, indexB));
}

// Run in a namespace of its own, where every port is free. A port that another program holds
// makes each listener after it say which port it takes instead; ports that the process's own
// listeners hold are passed over without a word.
TEST(LinkLocalTest, ABusyPortIsNamedWithThePortTakenInstead)
{
    ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh";
    NetworkInterfaceList list(SystemNetworkInterfaceSource::instance());
    ASSERT_TRUE(eventually([&] { return list.build() && list.count() == 2; }));
    const NetworkInterface* a = recordNamed(list, "vA");
    ASSERT_NE(a, nullptr);
    // The address text has no scope, so the index is added: the form is "fe80::...%3" for index 3.
    // The same string resolves to the held endpoint and is expected in the listener's message.
    const std::string node = std::string(a->addressText.narrowText()) + "%" + std::to_string(a->interfaceIndex);
    auto other = std::make_unique<platform::Socket>();
    std::optional<platform::Endpoint6> held
        = platform::resolveListeningEndpoint6(node.c_str(), uint16(TCPThread::kFirstPort));
    ASSERT_TRUE(held);
    ASSERT_TRUE(other->open(platform::kAddressFamilyInet6, platform::kSocketStream, 0));
    // The first port has to be taken before any listener looks for one. This socket is opened
    // directly and not through a TCPThread, so it counts as another program's.
    ASSERT_TRUE(other->bind6(*held) && other->listen(1));
    TestSupport::WatchedDebugOutput watch;
    CountingSession session;

    TCPThread first(list, &session);
    ASSERT_TRUE(first.listenOnFirstFreePort(a->interfaceId));
    EXPECT_EQ(first.port(), TCPThread::kFirstPort + 1);
    EXPECT_EQ(watch.take(), busyPortLine(TCPThread::kFirstPort, node, first.port()));
    // kFirstPort is busy outside and kFirstPort + 1 belongs to the first listener, so this one
    // gets kFirstPort + 2. Only kFirstPort is named in the message.
    TCPThread second(list, &session);
    ASSERT_TRUE(second.listenOnFirstFreePort(a->interfaceId));
    EXPECT_EQ(watch.take(), busyPortLine(TCPThread::kFirstPort, node, TCPThread::kFirstPort + 2))
        << "the first listener's port is not the cause";

    // Closing the socket frees kFirstPort, which the third listener then takes with nothing to
    // report.
    other.reset();
    TCPThread third(list, &session);
    ASSERT_TRUE(third.listenOnFirstFreePort(a->interfaceId));
    EXPECT_EQ(third.port(), TCPThread::kFirstPort);
    // The third, first and second listeners now hold kFirstPort to kFirstPort + 2, so the fourth
    // gets kFirstPort + 3. All of them must still be alive here, or a lower port would be free.
    TCPThread fourth(list, &session);
    ASSERT_TRUE(fourth.listenOnFirstFreePort(a->interfaceId));
    EXPECT_EQ(fourth.port(), TCPThread::kFirstPort + 3);
    EXPECT_EQ(watch.take(), "") << "ports of the process's own listeners";
}
