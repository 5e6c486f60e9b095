/*
 * Checks stream and datagram sockets over IPv6 against the real loopback interface, without any
 * other host. The helpers build a connected pair in a single thread: a listener on a free port, a
 * client with a small send buffer, and the socket accepted for it. The transfer tests then send
 * from a second thread while the test thread reads, because a sender that fills the buffers can go
 * on only once its peer reads. The close test instead blocks a second thread in a call and closes
 * the socket under it.
 */
#include "platform/network/Socket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <numeric>
#include <span>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// The upper limit for waits that are expected to end, so a hang becomes a failure. The 50 ms waits
// below are the opposite: they are expected to run out.
constexpr auto kSocket6Patience = std::chrono::seconds(10);

// A listener on ::1 with a port of the system's choice.
std::unique_ptr<Socket> listenOnLoopback6(std::uint16_t& port)
{
    auto listener = std::make_unique<Socket>();
    std::optional<Endpoint6> local = resolveListeningEndpoint6("::1", 0);
    // The chain stops at the first step that fails, so local is dereferenced only when it holds an
    // endpoint. On failure the caller gets null and port stays as it was.
    if (!local || !listener->open(kAddressFamilyInet6, kSocketStream, 0) || !listener->bind6(*local)
        || !listener->listen(4))
        return nullptr;
    // Port 0 was asked for, so the real number is known only after bind and has to be read back
    // from the socket.
    port = listener->localEndpoint6().value_or(Endpoint6 {}).port;
    return listener;
}

Endpoint6 loopback6(std::uint16_t port)
{
    // Dereferenced without a check: the address is a numeric literal, which resolves without a
    // name lookup.
    Endpoint6 endpoint = *resolveListeningEndpoint6("::1", port);
    return endpoint;
}

// A client with a send buffer of 4 KiB connected over ::1 to server.
void connectOverLoopback6(Socket& client, std::unique_ptr<Socket>& server)
{
    std::uint16_t port = 0;
    std::unique_ptr<Socket> listener = listenOnLoopback6(port);
    // ASSERT_ macros return from the function they stand in, which must therefore return void;
    // hence server is an out parameter. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, or they
    // would go on with a null server.
    ASSERT_TRUE(listener);
    ASSERT_TRUE(client.open(kAddressFamilyInet6, kSocketStream, 0));
    ASSERT_TRUE(client.setOption(Socket::Option::SendBufferSize, 4096));
    // This returns before accept is called: the system completes the handshake and queues the
    // connection in the listener's backlog. So one thread can play both sides.
    ASSERT_TRUE(client.connect6(loopback6(port)));
    server = std::make_unique<Socket>(listener->accept());
    ASSERT_TRUE(server->hasDescriptor());
}

} // namespace

// The part after % is the scope, here interface index 1, and without it the scope is 0. An IPv4
// address, a text that is no address and a null pointer give no endpoint.
TEST(Socket6Test, ResolvesNumericAddressesWithTheirScope)
{
    std::optional<Endpoint6> linkLocal = resolveListeningEndpoint6("fe80::1%1", 51000);
    ASSERT_TRUE(linkLocal);
    EXPECT_EQ(linkLocal->scopeId, 1u);
    EXPECT_EQ(linkLocal->port, 51000);
    EXPECT_EQ(linkLocal->address[0], 0xFE);
    EXPECT_EQ(linkLocal->address[15], 0x01);

    std::optional<Endpoint6> loopback = resolveListeningEndpoint6("::1", 7);
    ASSERT_TRUE(loopback);
    EXPECT_EQ(loopback->scopeId, 0u);
    EXPECT_EQ(loopback->address[15], 0x01);

    EXPECT_FALSE(resolveListeningEndpoint6("", 1));
    EXPECT_FALSE(resolveListeningEndpoint6("not an address", 1));
    EXPECT_FALSE(resolveListeningEndpoint6("127.0.0.1", 1));
    EXPECT_FALSE(resolveListeningEndpoint6(nullptr, 1));
}

// Several megabytes exceed the socket buffers, so the system takes them in parts while the
// peer reads slowly; every byte arrives in order.
TEST(Socket6Test, SendAllGoesOnAfterPartialSends)
{
    Socket client;
    std::unique_ptr<Socket> accepted;
    ASSERT_NO_FATAL_FAILURE(connectOverLoopback6(client, accepted));
    Socket& server = *accepted;
    std::optional<Endpoint6> peer = server.peerEndpoint6();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->address[15], 0x01);

    std::vector<std::uint8_t> data(4 * 1024 * 1024);
    // The values wrap after 255, so the pattern repeats every 256 bytes. A chunk of 1000 bytes is
    // no multiple of that (1000 % 256 = 232), so losing or repeating one would shift the pattern
    // and show in the comparison.
    std::iota(data.begin(), data.end(), std::uint8_t(0));
    // sendAll returns only when everything is handed over, so it needs its own thread; called
    // here, it would wait for a reader that never gets its turn.
    std::future<bool> sent = std::async(std::launch::async, [&] { return client.sendAll(data.data(), int(data.size())); });
    std::vector<std::uint8_t> received;
    std::vector<std::uint8_t> chunk(1000);
    while (received.size() < data.size()) {
        int got = server.receive(chunk.data(), int(chunk.size()));
        ASSERT_GT(got, 0);
        received.insert(received.end(), chunk.begin(), chunk.begin() + got);
    }
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(received, data);

    server.close();
    client.close();
    EXPECT_FALSE(client.sendAll(data.data(), 4));
}

// Pieces go out in order as if they were one block: at most kMostPieces in one call, and of
// many megabytes only what the buffers take at once, ending inside a piece, 0 once they are
// full; the rest goes on after the peer read, and every byte arrives in order.
TEST(Socket6Test, PiecesGoInOrderAsFarAsTheSocketTakesThemAtOnce)
{
    Socket client;
    std::unique_ptr<Socket> accepted;
    ASSERT_NO_FATAL_FAILURE(connectOverLoopback6(client, accepted));
    Socket& server = *accepted;

    constexpr std::size_t kPieceBytes = 65536;
    constexpr std::size_t kPieces = 2 * Socket::kMostPieces;
    std::vector<std::uint8_t> data(kPieces * kPieceBytes);
    std::iota(data.begin(), data.end(), std::uint8_t(0));
    std::vector<Socket::Piece> pieces;
    for (std::size_t at = 0; at < data.size(); at += kPieceBytes)
        pieces.push_back({ data.data() + at, kPieceBytes });
    std::vector<Socket::Piece> bytes;
    for (std::size_t i = 0; i < kPieces; ++i)
        bytes.push_back({ data.data() + i, 1 });
    // Each of these pieces is one byte long, so the byte count returned is also the number of
    // pieces taken: half of the list.
    EXPECT_EQ(client.sendPiecesWithoutWaiting(bytes), std::int64_t(Socket::kMostPieces));

    // What is left of the pieces after sent more of their bytes went.
    std::size_t first = 0;
    // Moves first past the pieces that went whole and trims the one cut in the middle. With 100000
    // bytes sent of fresh pieces of 65536, the first piece is used up, 34464 bytes come off the
    // second, and the break leaves first on it with 31072 to go. A count that ends exactly on a
    // piece's end leaves first on the next piece.
    const auto sentOn = [&](std::int64_t sent) {
        for (; sent > 0; ++first) {
            const std::size_t taken = std::min<std::size_t>(std::size_t(sent), pieces[first].size);
            pieces[first] = { static_cast<const std::uint8_t*>(pieces[first].data) + taken, pieces[first].size - taken };
            sent -= std::int64_t(taken);
            if (pieces[first].size > 0)
                break;
        }
    };
    std::int64_t sent = 0;
    while ((sent = client.sendPiecesWithoutWaiting(std::span(pieces).subspan(first))) > 0)
        sentOn(sent);
    // The loop also ends on -1, so this tells full buffers from an error.
    ASSERT_EQ(sent, 0);
    ASSERT_LT(first, kPieces) << "the buffers took every piece at once";
    EXPECT_GT(pieces[first].size, 0U);

    // From here until rest.get() returns, first and pieces belong to the sending thread; the test
    // thread touches only the server's side.
    std::future<bool> rest = std::async(std::launch::async, [&] {
        while (first < kPieces) {
            if (!client.waitFor(Socket::Condition::Writable, int(std::chrono::milliseconds(kSocket6Patience).count())))
                return false;
            const std::int64_t more = client.sendPiecesWithoutWaiting(std::span(pieces).subspan(first));
            if (more < 0)
                return false;
            // A result of 0 changes nothing here, and the loop waits for room again.
            sentOn(more);
        }
        return true;
    });
    // The one-byte pieces sent at the start come out first, so the stream begins with the first
    // kMostPieces bytes of data and then holds all of data.
    std::vector<std::uint8_t> expected(data.begin(), data.begin() + std::ptrdiff_t(Socket::kMostPieces));
    expected.insert(expected.end(), data.begin(), data.end());
    std::vector<std::uint8_t> received;
    std::vector<std::uint8_t> chunk(kPieceBytes);
    while (received.size() < expected.size()) {
        const int got = server.receive(chunk.data(), int(chunk.size()));
        ASSERT_GT(got, 0);
        received.insert(received.end(), chunk.begin(), chunk.begin() + got);
    }
    EXPECT_TRUE(rest.get());
    EXPECT_EQ(received, expected);

    client.close();
    EXPECT_EQ(client.sendPiecesWithoutWaiting(bytes), -1);
}

// A thread blocked in accept or in receive returns when another thread closes the socket.
TEST(Socket6Test, CloseWakesBlockedAcceptAndReceive)
{
    std::uint16_t port = 0;
    std::unique_ptr<Socket> listener = listenOnLoopback6(port);
    ASSERT_TRUE(listener);
    std::future<ErrorOr<int>> accepting = std::async(std::launch::async, [&] { return listener->acceptConnection(); });
    // Running out of time shows that the accept is really blocked before the socket is closed.
    EXPECT_EQ(accepting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    listener->close();
    ASSERT_EQ(accepting.wait_for(kSocket6Patience), std::future_status::ready);
    ErrorOr<int> accepted = accepting.get();
    EXPECT_TRUE(accepted.isError());
    // A closed listener must not look like a passing failure such as an interrupted call, after
    // which accepting again makes sense.
    EXPECT_NE(accepted.error().kind(), ErrorKind::Transient);

    std::unique_ptr<Socket> second = listenOnLoopback6(port);
    ASSERT_TRUE(second);
    Socket client;
    ASSERT_TRUE(client.open(kAddressFamilyInet6, kSocketStream, 0));
    // Nobody accepts this connection; it stays in the backlog and no byte is ever sent, so the
    // receive below has to block.
    ASSERT_TRUE(client.connect6(loopback6(port)));
    char byte = 0;
    std::future<int> receiving = std::async(std::launch::async, [&] { return client.receive(&byte, 1); });
    EXPECT_EQ(receiving.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    client.close();
    ASSERT_EQ(receiving.wait_for(kSocket6Patience), std::future_status::ready);
    EXPECT_EQ(receiving.get(), -1);
}

TEST(Socket6Test, MulticastOptionsOfIPv6)
{
    Socket socket;
    ASSERT_TRUE(socket.open(kAddressFamilyInet6, kSocketDatagram, 0));
    EXPECT_TRUE(socket.setOption(Socket::Option::V6Only, 1));
    EXPECT_TRUE(socket.setOption(Socket::Option::MulticastLoopback6, 1));
    EXPECT_EQ(socket.option(Socket::Option::MulticastLoopback6), 1);
    // Index 0 leaves the choice of interface to the system.
    EXPECT_TRUE(socket.setOption(Socket::Option::MulticastInterface6, 0));
    EXPECT_EQ(socket.option(Socket::Option::MulticastInterface6), 0);
    // A group that is not multicast is refused.
    Address6 unicast {};
    // This makes the address ::1; IPv6 multicast addresses start with the byte 0xFF.
    unicast[15] = 1;
    EXPECT_FALSE(socket.joinGroup6(unicast, 0));
}
