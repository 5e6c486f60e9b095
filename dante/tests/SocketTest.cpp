/*
 * Exercises the address, socket and host lookup functions on real sockets, with the loopback
 * interface as the only network. The socket tests play both ends themselves: they bind to ports
 * the system picks, send to the address read back and compare the library's error codes. Addresses
 * are held in network byte order, while ports are passed in host order and stored in network order
 * inside a socket address. Receiving with packet information also depends on the platform being
 * started, so that test starts and stops it around the call.
 */
#include "dante/stack/io/Address.h"
#include "dante/stack/io/Platform.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/io/Support.h"

#include <gtest/gtest.h>

#include <string>

using namespace dante;

namespace {

constexpr std::uint32_t kLoopback = 0x0100007F;

// A UDP socket bound to a free loopback port, closed at the end.
struct BoundSocket {
    // Uses EXPECT because ASSERT returns from the function, which a constructor does not allow.
    BoundSocket()
    {
        EXPECT_EQ(aud_socket_create_udp(&socket), AUD_SUCCESS);
        aud_sockaddr_in any;
        // Port 0 lets the system choose a free port. The choice is only known after the bind, so
        // the address is read back then.
        aud_sockaddr_from_address(&any, kLoopback, 0);
        EXPECT_EQ(aud_socket_bind(socket, &any), AUD_SUCCESS);
        EXPECT_EQ(aud_socket_local_address(socket, &address), AUD_SUCCESS);
    }
    ~BoundSocket()
    {
        if (socket)
            aud_socket_close(&socket);
    }
    aud_socket_t socket = AUD_SOCKET_INVALID;
    aud_sockaddr_in address {};
};

} // namespace

TEST(Address, TextFormsAndTests)
{
    std::uint32_t address = 0;
    // The broadcast address has all bits set, the value inet_addr returns for errors. Success
    // therefore has to be told by the result code, not by the address.
    EXPECT_EQ(aud_inet_aton("255.255.255.255", &address), AUD_SUCCESS);
    EXPECT_EQ(address, 0xFFFFFFFFu);
    EXPECT_EQ(aud_inet_aton("192.168.1.20", &address), AUD_SUCCESS);
    char text[AUD_SOCKADDR_TEXT_SIZE];
    EXPECT_STREQ(aud_inet_ntoa(address, text, sizeof(text)), "192.168.1.20");
    // Too few or too many parts, a part above 255, letters and hexadecimal are all refused.
    for (const char* bad : { "", "192.168.1", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "0x7f.0.0.1" })
        EXPECT_EQ(aud_inet_aton(bad, &address), AUD_ERR_INVALIDPARAMETER) << bad;

    aud_sockaddr_in record;
    EXPECT_EQ(aud_sockaddr_from_text(&record, AUD_AF_INET, "10.0.0.7", 8700), AUD_SUCCESS);
    EXPECT_STREQ(aud_sockaddr_to_text_with_port(&record, text, sizeof(text)), "10.0.0.7:8700 (len=16)");
    // 8700 is 0x21FC, so in network order the byte 0x21 comes first.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&record.sin_port)[0], 0x21) << "network order";
    EXPECT_EQ(aud_sockaddr_from_text(&record, 10, "10.0.0.7", 1), AUD_ERR_AFNOSUPPORT);

    aud_sockaddr_in other;
    aud_sockaddr_from_address(&other, record.sin_addr, 1);
    EXPECT_TRUE(aud_sockaddr_equal(&record, &other)) << "ports are not compared";
    aud_sockaddr_any(&other, 8700);
    EXPECT_FALSE(aud_sockaddr_equal(&record, &other));

    aud_inet_aton("224.0.0.232", &address);
    EXPECT_TRUE(aud_address_is_multicast(address));
    aud_inet_aton("239.255.255.255", &address);
    EXPECT_TRUE(aud_address_is_multicast(address));
    aud_inet_aton("240.0.0.1", &address);
    EXPECT_FALSE(aud_address_is_multicast(address));

    // The second address reads E0 00 00 E8 in memory, which is 224.0.0.232. The ports here are
    // plain host-order numbers.
    const aud_address_port list[] = { { 0x0100007F, 8800 }, { 0xE80000E0, 8705 } };
    char joined[64];
    EXPECT_STREQ(aud_address_list_text(list, 2, joined, sizeof(joined)), "[127.0.0.1:8800,224.0.0.232:8705]");
    EXPECT_STREQ(aud_address_list_text(list, 0, joined, sizeof(joined)), "[]");
}

TEST(Socket, OptionsAndGroupChecks)
{
    BoundSocket s;
    std::uint32_t group;
    // An ordinary unicast address, so both joining and leaving must refuse it as a group.
    aud_inet_aton("192.168.1.1", &group);
    EXPECT_EQ(aud_socket_join_group(s.socket, group, 0), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_socket_leave_group(s.socket, group, 0), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(aud_socket_set_reuse_address(s.socket, true), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_set_reuse_port(s.socket, true), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_set_multicast_loopback(s.socket, false), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_set_packet_info(s.socket, true), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_set_multicast_interface(s.socket, 999999), AUD_ERR_ADDRNOTAVAIL);
    EXPECT_EQ(aud_socket_set_nonblocking(AUD_SOCKET_INVALID, true), AUD_ERR_INVALIDPARAMETER);

    aud_socket_t closed = s.socket;
    EXPECT_EQ(aud_socket_close(&closed), AUD_SUCCESS);
    EXPECT_EQ(closed, AUD_SOCKET_INVALID);
    // The socket was closed through the copy, so the holder still has the old handle. Clearing it
    // keeps the destructor from closing a handle that may by then belong to something else.
    s.socket = AUD_SOCKET_INVALID;
    EXPECT_EQ(aud_socket_close(&closed), AUD_ERR_INVALIDPARAMETER);
}

TEST(Socket, NonBlockingReceiveAndPacketInformation)
{
    BoundSocket receiver, sender;
    // With nothing sent yet, a blocking receive would hang; non-blocking it reports that there is
    // no data.
    ASSERT_EQ(aud_socket_set_nonblocking(receiver.socket, true), AUD_SUCCESS);
    char buffer[16];
    std::size_t got = 0;
    EXPECT_EQ(aud_socket_recv(receiver.socket, buffer, sizeof(buffer), &got), AUD_ERR_TRYAGAIN);

    // Switched on before the datagram is sent, so that its destination and interface can be
    // reported on receipt.
    ASSERT_EQ(aud_socket_set_packet_info(receiver.socket, true), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_sendto(sender.socket, "ping", 4, &receiver.address, nullptr), AUD_SUCCESS);
    aud_sockaddr_in from {}, to {};
    int interfaceIndex = -1;
    // With the platform stopped the receive is refused before it takes anything from the queue:
    // the same "ping" is read after the start below.
    aud_platform_stop();
    EXPECT_EQ(aud_socket_recvmsg(receiver.socket, buffer, sizeof(buffer), &from, &to, &interfaceIndex, &got),
        AUD_ERR_NOTINITIALISED);

    aud_platform_start();
    // Blocking again, so the receive waits for the datagram if need be.
    aud_socket_set_nonblocking(receiver.socket, false);
    ASSERT_EQ(aud_socket_recvmsg(receiver.socket, buffer, sizeof(buffer), &from, &to, &interfaceIndex, &got),
        AUD_SUCCESS);
    aud_platform_stop();
    EXPECT_EQ(std::string(buffer, got), "ping");
    EXPECT_EQ(from.sin_port, sender.address.sin_port);
    EXPECT_EQ(to.sin_addr, kLoopback);
    // IP packet information carries an address and an interface but no port, so the port has to
    // come from the socket.
    EXPECT_EQ(to.sin_port, receiver.address.sin_port) << "the socket's own port";
    aud_interface lo {};
    ASSERT_EQ(aud_interface_localhost(nullptr, &lo), AUD_SUCCESS);
    EXPECT_EQ(interfaceIndex, lo.index);
}

TEST(Socket, AConnectedSocketLearnsThatThePortIsClosed)
{
    aud_sockaddr_in closedPort;
    {
        // The inner scope closes this socket at once, leaving a port number that was free a moment
        // ago and has no listener.
        BoundSocket gone;
        closedPort = gone.address;
    }
    aud_socket_t unconnected = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&unconnected), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_sendto(unconnected, "x", 1, &closedPort, nullptr), AUD_SUCCESS);
    // No data will ever come, so a blocking receive would not return.
    aud_socket_set_nonblocking(unconnected, true);
    char buffer[4];
    EXPECT_EQ(aud_socket_recv(unconnected, buffer, sizeof(buffer), nullptr), AUD_ERR_TRYAGAIN)
        << "an unconnected socket ignores the notice";

    BoundSocket connected;
    // Connecting ties the socket to one peer, so the system can hand it the ICMP port unreachable
    // notice that the send provokes. The blocking receive then ends with that error instead of
    // waiting.
    ASSERT_EQ(aud_socket_connect(connected.socket, &closedPort), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_send(connected.socket, "x", 1, nullptr), AUD_SUCCESS);
    EXPECT_EQ(aud_socket_recv(connected.socket, buffer, sizeof(buffer), nullptr), AUD_ERR_CONNREFUSED);
    aud_socket_close(&unconnected);
}

TEST(Socket, HostLookup)
{
    aud_sockaddr_in address;
    ASSERT_EQ(aud_host_lookup("127.0.0.1", "8800", &address), AUD_SUCCESS);
    EXPECT_EQ(address.sin_addr, kLoopback);
    EXPECT_EQ(aud_sockaddr_port(&address), 8800);
    // The address is valid here, so the failure comes from the unknown service name alone.
    EXPECT_EQ(aud_host_lookup("127.0.0.1", "no-such-service-here", &address), AUD_ERR_NOTFOUND);
    EXPECT_EQ(aud_host_lookup(nullptr, nullptr, &address), AUD_ERR_INVALIDPARAMETER);
}
