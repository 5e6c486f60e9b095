// Runs inside the namespaces that in-network-namespace.sh makes: the loopback and one end of
// a veth pair here, the other end in the peer namespace.
#include "dante/stack/control/ConmonChannels.h"
#include "dante/stack/io/Interfaces.h"
#include "dante/stack/io/Platform.h"
#include "dante/stack/io/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace dante;

namespace {

// A UDP socket made in the peer namespace (sockets stay in the namespace they were made in).
aud_socket_t socketInPeerNamespace()
{
    // The result stays AUD_SOCKET_INVALID if the peer namespace can't be opened or entered, so the
    // caller has to check the returned socket; no error code comes back.
    aud_socket_t socket = AUD_SOCKET_INVALID;
    // setns with CLONE_NEWNET moves only the calling thread. A short-lived thread enters the peer
    // namespace and ends there, so the test thread and the sockets it makes later stay in this
    // one.
    std::thread maker([&] {
        int peer = open(std::getenv("QM_PEER_NETNS"), O_RDONLY | O_CLOEXEC);
        if (peer >= 0 && setns(peer, CLONE_NEWNET) == 0)
            aud_socket_create_udp(&socket);
        if (peer >= 0)
            close(peer);
    });
    // The thread writes the local variable through a reference, so it must have ended before the
    // value is returned.
    maker.join();
    return socket;
}

// The pointer returned points into the caller's vector and holds only while that vector is alive
// and unchanged.
const aud_interface* find(const std::vector<aud_interface>& list, const char* name)
{
    for (const aud_interface& interface : list) {
        if (std::string(interface.name) == name)
            return &interface;
    }
    return nullptr;
}

} // namespace

TEST(NetworkNamespace, InterfaceListHasTheLoopbackThenTheVeth)
{
    ASSERT_NE(std::getenv("QM_PEER_NETNS"), nullptr) << "run through in-network-namespace.sh";
    std::vector<aud_interface> list;
    ASSERT_EQ(aud_interface_list_with_env(nullptr, &list), AUD_SUCCESS);
    // The count is exact: one more interface in the namespace fails the test, and the indexes 0
    // and 1 below rely on it.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0].name, "lo");
    EXPECT_EQ(list[0].kind, AUD_INTERFACE_LOOPBACK);
    EXPECT_STREQ(list[1].name, "qmveth1");
    EXPECT_EQ(list[1].kind, AUD_INTERFACE_VIRTUAL);
    EXPECT_TRUE(list[1].up);
    EXPECT_TRUE(list[1].multicast);
    std::uint32_t address;
    aud_inet_aton("10.77.0.2", &address);
    EXPECT_EQ(list[1].address, address);
    aud_inet_aton("255.255.255.0", &address);
    EXPECT_EQ(list[1].netmask, address);
}

TEST(NetworkNamespace, AJoinedGroupsDatagramArrivesWithItsDestinationAndInterface)
{
    std::vector<aud_interface> list;
    ASSERT_EQ(aud_interface_list_with_env(nullptr, &list), AUD_SUCCESS);
    const aud_interface* veth = find(list, "qmveth1");
    ASSERT_NE(veth, nullptr);

    aud_platform_start();
    aud_socket_t receiver = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&receiver), AUD_SUCCESS);
    // Address reuse affects only a later bind, so it comes before it.
    ASSERT_EQ(aud_socket_set_reuse_address(receiver, true), AUD_SUCCESS);
    aud_sockaddr_in any;
    aud_sockaddr_any(&any, 8705);
    ASSERT_EQ(aud_socket_bind(receiver, &any), AUD_SUCCESS);
    std::uint32_t group;
    aud_inet_aton("224.0.0.232", &group);
    // The group is joined on the veth by index and before the peer sends, since a datagram that
    // arrives before the join is not delivered.
    ASSERT_EQ(aud_socket_join_group(receiver, group, veth->index), AUD_SUCCESS);
    // The destination address and the interface index that the receive below reports come from the
    // packet info, not from the payload.
    ASSERT_EQ(aud_socket_set_packet_info(receiver, true), AUD_SUCCESS);

    aud_socket_t sender = socketInPeerNamespace();
    ASSERT_NE(sender, AUD_SOCKET_INVALID);
    ASSERT_EQ(aud_socket_set_multicast_loopback(sender, false), AUD_SUCCESS);
    aud_sockaddr_in target;
    aud_sockaddr_from_address(&target, group, 8705);
    ASSERT_EQ(aud_socket_sendto(sender, "conmon", 6, &target, nullptr), AUD_SUCCESS);

    char buffer[32];
    std::size_t got = 0;
    aud_sockaddr_in from {}, to {};
    int interfaceIndex = 0;
    ASSERT_EQ(aud_socket_recvmsg(receiver, buffer, sizeof(buffer), &from, &to, &interfaceIndex, &got), AUD_SUCCESS);
    // The six bytes carry no terminator, so the string is built from the received length.
    EXPECT_EQ(std::string(buffer, got), "conmon");
    EXPECT_EQ(to.sin_addr, group);
    EXPECT_EQ(aud_sockaddr_port(&to), 8705);
    EXPECT_EQ(interfaceIndex, veth->index);
    char text[AUD_SOCKADDR_TEXT_SIZE];
    EXPECT_STREQ(aud_sockaddr_to_text(&from, text, sizeof(text)), "10.77.0.1");

    EXPECT_EQ(aud_socket_leave_group(receiver, group, veth->index), AUD_SUCCESS);
    // Leaving a second time must fail, which shows that the first call really ended the
    // membership.
    EXPECT_EQ(aud_socket_leave_group(receiver, group, veth->index), AUD_ERR_ADDRNOTAVAIL);
    aud_socket_close(&sender);
    aud_socket_close(&receiver);
    aud_platform_stop();
}

namespace {

struct SerialHeard {
    int count = 0;
    std::uint16_t seqnum = 0;
};

void recordSerial(void* context, conmon_channel*, const conmon_header* header, const std::uint8_t*, std::size_t)
{
    auto* heard = static_cast<SerialHeard*>(context);
    ++heard->count;
    heard->seqnum = header->seqnum;
}

} // namespace

TEST(NetworkNamespace, AConmonMessageThatSocatSendsToTheSerialGroupArrivesOnce)
{
    // Skipped before anything is acquired, so there is nothing to release on this path.
    if (std::system("command -v socat >/dev/null") != 0)
        GTEST_SKIP() << "needs socat";
    std::vector<aud_interface> list;
    ASSERT_EQ(aud_interface_list_with_env(nullptr, &list), AUD_SUCCESS);
    const aud_interface* veth = find(list, "qmveth1");
    ASSERT_NE(veth, nullptr);
    aud_platform_start();
    conmon_channels* channels = nullptr;
    // The mask has one bit per channel number: 1u << 5 enables channel 5, the one fetched below.
    ASSERT_EQ(conmon_channels_new(nullptr, 1u << 5, false, &channels), AUD_SUCCESS);
    ccl_networks networks {};
    networks.count = 1;
    networks.interfaces[0].index = static_cast<std::uint32_t>(veth->index);
    conmon_channels_set_networks(channels, &networks, veth, 1);
    conmon_channel* serial = conmon_channels_get(channels, 5);
    SerialHeard heard;
    // The channel keeps a pointer to this local variable, so the channels are deleted before the
    // test returns.
    conmon_channel_set_callback(serial, recordSerial, &heard);
    ASSERT_EQ(conmon_channel_initialise_remote_multicast(serial, CONMON_SERIAL_PORT, CONMON_SERIAL_GROUP), AUD_SUCCESS);
    EXPECT_NE(serial->joined[0], 0u) << "joined on the veth";

    // A 24-byte conmon header: class 1, length 24, sequence number 0x0107, process 9.
    const char* send = "printf '\\000\\001\\000\\030\\001\\007\\000\\011\\001\\002\\003\\004\\005\\006\\007\\010"
                       "DANTEKIT' | ip netns exec qmpeer socat -u - "
                       "UDP4-DATAGRAM:224.0.0.232:8705,ip-multicast-if=10.77.0.1";
    // The 16 escaped bytes and the 8 letters make 24, which is the octal 030 in the length field.
    // Both runs send identical bytes, so the second message repeats sequence number 0x0107.
    for (int attempt = 0; attempt < 2; ++attempt)
        ASSERT_EQ(std::system(send), 0);
    // Polls for about a second at most (50 passes of 20 ms) and stops as soon as one message is
    // counted.
    for (int i = 0; i < 50 && heard.count == 0; ++i) {
        conmon_channels_process(channels);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The loop may end with the second copy still unread. This extra pass gives it the chance to
    // be counted, so that a count of 1 means it was dropped.
    conmon_channels_process(channels);
    EXPECT_EQ(heard.count, 1) << "the second copy is a duplicate";
    EXPECT_EQ(heard.seqnum, 0x0107);
    conmon_channels_delete(channels);
    aud_platform_stop();
}
