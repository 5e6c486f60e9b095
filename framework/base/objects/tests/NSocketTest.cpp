/*
 * Runs NSocket against real loopback connections, with the listening, connecting and accepted ends
 * inside one process. Listener obtains a port from the system, and SocketPair builds on it to give
 * a test two connected sockets. Where a call is expected to block, a helper thread sends, connects
 * or closes after a short sleep while the test thread waits in the call. These threads are joined
 * before the sockets they use go out of scope.
 */
#include "base/objects/sockets/NSocket.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "platform/network/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace Quillmark;

namespace {

using Clock = std::chrono::steady_clock;

// Returns the socket even when create fails: the expectation records the failure and the caller's
// next step then fails as well.
OPtr<NSocket> tcpSocket()
{
    OPtr<NSocket> socket = adoptRef(new NSocket);
    EXPECT_EQ(socket->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp), 0);
    return socket;
}

// A socket listening on a port of the loopback address that the system chose.
struct Listener {
    OPtr<NSocket> socket = tcpSocket();
    uint16 port = 0;

    Listener()
    {
        // Port 0 lets the system choose, so the number can only be read back with getLocalAddress
        // after the bind.
        EXPECT_EQ(socket->bind(0, NSocket::kLoopbackAddress), 0);
        EXPECT_EQ(socket->listen(20), 0);
        uint32 address = 0;
        EXPECT_EQ(socket->getLocalAddress(address, &port), 0);
    }
};

// A connected pair: the client side and the accepted side.
struct SocketPair {
    Listener listener;
    OPtr<NSocket> client = tcpSocket();
    OPtr<NSocket> served;

    SocketPair()
    {
        // One thread can do both ends, because the system completes the connection in the listen
        // queue before accept is called.
        EXPECT_EQ(client->connect("127.0.0.1", listener.port), 0);
        served = adoptRef(listener.socket->accept(true));
        EXPECT_NE(served.get(), nullptr);
    }
};

// A loopback port on which nothing listens.
uint16 unusedPort()
{
    // The number is copied out before the probe goes out of scope and gives the port up, so a
    // later connect finds no listener.
    Listener probe;
    return probe.port;
}

// The object is made but create is never called. Failure values differ by method: bytesAvailable
// answers 1 where success is 0, while presetNonBlocking succeeds because it is meant to come
// before create.
TEST(NSocket, OperationsWithoutSocketFail)
{
    OPtr<NSocket> socket = adoptRef(new NSocket);
    char buffer[4];
    uint32 count = 0;
    EXPECT_FALSE(socket->isValid());
    EXPECT_EQ(socket->bind(0), NSocket::kNoSocket);
    EXPECT_EQ(socket->listen(20), NSocket::kNoSocket);
    EXPECT_EQ(socket->connect("127.0.0.1", 1), NSocket::kNoSocket);
    EXPECT_EQ(socket->accept(true), nullptr);
    EXPECT_EQ(socket->receive(buffer, sizeof(buffer)), -1);
    EXPECT_EQ(socket->send("x", 1), -1);
    EXPECT_EQ(socket->bytesAvailable(count), 1);
    EXPECT_EQ(socket->setNonBlocking(true), -1);
    EXPECT_EQ(socket->presetNonBlocking(true), 0);
    EXPECT_EQ(socket->getReceiveBufferSize(), 0);
    EXPECT_TRUE(socket->isTypeOf("CmObject", true));
}

TEST(NSocket, BindReportsChosenPortAndRefusesTakenPort)
{
    Listener listener;
    EXPECT_NE(listener.port, 0);
    uint32 address = 0;
    uint16 port = 0;
    ASSERT_EQ(listener.socket->getLocalAddress(address, &port), 0);
    EXPECT_EQ(address, NSocket::kLoopbackAddress);
    EXPECT_EQ(port, listener.port);

    OPtr<NSocket> second = tcpSocket();
    // The listener still holds the port, so it is refused both for the same address and with the
    // address left to its default.
    EXPECT_EQ(second->bind(listener.port, NSocket::kLoopbackAddress), NSocket::kBindFailed);
    EXPECT_EQ(second->bind(listener.port), NSocket::kBindFailed);
}

TEST(NSocket, ConnectsByAddressAndByNameAndExchangesData)
{
    Listener listener;
    for (const char* host : { "127.0.0.1", "localhost" }) {
        SCOPED_TRACE(host);
        OPtr<NSocket> client = tcpSocket();
        ASSERT_EQ(client->connect(host, listener.port), 0);
        OPtr<NSocket> served = adoptRef(listener.socket->accept(true));
        ASSERT_NE(served.get(), nullptr);

        EXPECT_EQ(client->send("hello", 5), 5);
        // The filling proves that receive ends the data with a zero. Only 5 bytes are sent, so
        // without it the text would read "hellog"; the later 4 bytes would likewise read "backo".
        char buffer[16] = "garbage";
        EXPECT_EQ(served->receive(buffer, sizeof(buffer)), 5);
        EXPECT_STREQ(buffer, "hello");
        EXPECT_EQ(served->send("back", 4), 4);
        EXPECT_EQ(client->receive(buffer, sizeof(buffer)), 4);
        EXPECT_STREQ(buffer, "back");

        // What the accepted side sees as its peer must be the client's own end, in the same byte
        // order for address and port.
        uint32 clientAddress = 0, peerAddress = 0;
        uint16 clientPort = 0, peerPort = 0;
        ASSERT_EQ(client->getLocalAddress(clientAddress, &clientPort), 0);
        ASSERT_EQ(served->getPeerAddress(peerAddress, &peerPort), 0);
        EXPECT_EQ(peerAddress, clientAddress);
        EXPECT_EQ(peerPort, clientPort);
    }
}

TEST(NSocket, ConnectFailures)
{
    OPtr<NSocket> refused = tcpSocket();
    EXPECT_EQ(refused->connect("127.0.0.1", unusedPort()), NSocket::kConnectFailed);
    // Names under .invalid are reserved never to resolve, so this fails in the look-up, and with
    // the same code as a refused connection.
    OPtr<NSocket> unknown = tcpSocket();
    EXPECT_EQ(unknown->connect("no-such-host.invalid", 80), NSocket::kConnectFailed);
}

TEST(NSocket, NonBlockingConnectWaitsForTheOutcome)
{
    OPtr<NSocket> refused = adoptRef(new NSocket);
    // Must precede create, which makes the socket non-blocking from the start. Connect still
    // reports the final outcome, not a connection in progress.
    refused->presetNonBlocking(true);
    ASSERT_EQ(refused->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp), 0);
    EXPECT_EQ(refused->connect("127.0.0.1", unusedPort()), NSocket::kConnectFailed);
    EXPECT_FALSE(refused->wait(NSocket::kWaitWritable, 100));

    Listener listener;
    OPtr<NSocket> client = adoptRef(new NSocket);
    client->presetNonBlocking(true);
    ASSERT_EQ(client->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp), 0);
    EXPECT_EQ(client->connect("127.0.0.1", listener.port), 0);
    EXPECT_TRUE(client->wait(NSocket::kWaitWritable, 1000));
}

TEST(NSocket, PeerCloseReadsZeroAndOwnCloseReadsFailure)
{
    SocketPair connection;
    char buffer[8];
    connection.client->close();
    // A peer's orderly close reads as 0, and does so again on a repeated call.
    EXPECT_EQ(connection.served->receive(buffer, sizeof(buffer)), 0);
    EXPECT_EQ(connection.served->receive(buffer, sizeof(buffer)), 0);

    // A second close does no harm. The object stays valid afterwards although its calls fail, so
    // isValid does not tell whether the socket is open.
    connection.served->close();
    connection.served->close();
    EXPECT_TRUE(connection.served->isValid());
    EXPECT_EQ(connection.served->receive(buffer, sizeof(buffer)), -1);
    uint32 address = 0;
    // Starts at 7 to show that the failing call resets the port to 0.
    uint16 port = 7;
    EXPECT_EQ(connection.served->getPeerAddress(address, &port), NSocket::kNoAddress);
    EXPECT_EQ(port, 0);
    // A socket object serves one socket only.
    EXPECT_EQ(connection.served->create(platform::kAddressFamilyInet, platform::kSocketStream, 6), NSocket::kNoSocket);
}

TEST(NSocket, SendToClosedPeerFailsWithoutSignal)
{
    SocketPair connection;
    connection.served->close();
    // At most 100 blocks, 409600 bytes, are tried. On POSIX systems a send to a reset connection
    // can raise SIGPIPE, which would end the test process instead of answering -1.
    char block[4096] = {};
    int32 result = 0;
    // The first sends may still be taken; a reset connection fails them.
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = connection.client->send(block, sizeof(block));
    EXPECT_EQ(result, -1);
}

TEST(NSocket, WaitHonoursItsTimeouts)
{
    SocketPair connection;
    // With nothing to read, -1 gives up, a positive value waits that many milliseconds, and 0
    // waits without a limit, as the send after 50 ms shows. An unknown wait kind such as 99
    // answers true.
    EXPECT_FALSE(connection.served->wait(NSocket::kWaitReadable, -1));
    auto start = Clock::now();
    EXPECT_FALSE(connection.served->wait(NSocket::kWaitReadable, 250));
    // Leaves 10 ms of slack for timer rounding.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(240));
    EXPECT_TRUE(connection.served->wait(99, 250));

    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        connection.client->send("x", 1);
    });
    EXPECT_TRUE(connection.served->wait(NSocket::kWaitReadable, 0));
    sender.join();
    uint32 count = 0;
    EXPECT_EQ(connection.served->bytesAvailable(count), 0);
    EXPECT_EQ(count, 1u);
}

TEST(NSocket, CloseFromAnotherThreadEndsBlockedCalls)
{
    SocketPair connection;
    // The thread holds a plain pointer, so it has to be joined while the socket still exists.
    auto closeLater = [](NSocket* socket) {
        return std::thread([socket] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            socket->close();
        });
    };
    std::thread closer = closeLater(connection.served);
    char buffer[8];
    EXPECT_EQ(connection.served->receive(buffer, sizeof(buffer)), -1);
    closer.join();

    // Assigning over a thread is allowed only once it is joined; otherwise the process terminates.
    closer = closeLater(connection.listener.socket);
    EXPECT_EQ(connection.listener.socket->accept(true), nullptr);
    closer.join();
}

TEST(NSocket, NonBlockingAcceptRetriesUntilAConnectionOrClose)
{
    Listener listener;
    ASSERT_EQ(listener.socket->setNonBlocking(true), 0);
    // With false, accept tries once and returns. With true it keeps trying, even though the
    // listener is non-blocking.
    EXPECT_EQ(listener.socket->accept(false), nullptr);

    OPtr<NSocket> client = tcpSocket();
    std::thread connector([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        client->connect("127.0.0.1", listener.port);
    });
    OPtr<NSocket> served = adoptRef(listener.socket->accept(true));
    // Joined before the assertion, because a failing ASSERT returns at once and destroying a
    // joinable thread terminates the process.
    connector.join();
    ASSERT_NE(served.get(), nullptr);
    char buffer[4];
    EXPECT_EQ(served->receive(buffer, sizeof(buffer)), -1); // non-blocking, nothing there

    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // stop() also ends an accept that is still retrying, without a close.
        listener.socket->stop();
    });
    EXPECT_EQ(listener.socket->accept(true), nullptr);
    closer.join();
}

TEST(NSocket, BufferSizesAndNoDelay)
{
    OPtr<NSocket> socket = tcpSocket();
    EXPECT_EQ(socket->setNoDelay(true), 0);
    EXPECT_EQ(socket->setReceiveBufferSize(65536), 0);
    // The system may grant more than was asked for, so only a lower bound is checked.
    EXPECT_GE(socket->getReceiveBufferSize(), 65536);
    EXPECT_EQ(socket->setSendBufferSize(65536), 0);
    EXPECT_GE(socket->getSendBufferSize(), 65536);
}

TEST(NSocket, AddressTextShowsBytesUnsigned)
{
    String text;
    // 200 is above 127 and would show as -56 if the byte were taken as signed. Copying the bytes
    // keeps them in memory order on any machine.
    uint8 bytes[4] = { 192, 168, 1, 200 };
    uint32 address;
    std::memcpy(&address, bytes, 4);
    NSocket::addressText(address, text);
    EXPECT_STREQ(text.narrowText(), "192.168.1.200");
}

} // namespace
