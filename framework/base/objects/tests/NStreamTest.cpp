/*
 * Exercises the stream classes built on NSocket: NStream over TCP, NUDPStream and NBroadcastStream
 * over datagrams, and their creation through the class factory. In the TCP tests a Peer plays the
 * remote end with a bare socket, so what a stream sends and receives is checked byte by byte from
 * outside. StreamToPeer opens the stream first and accepts afterwards. Tests that stream a lot of
 * data or expect a blocked call run one side on a second thread.
 */
#include "base/objects/sockets/NStream.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/network/Socket.h"
#include "base/objects/sockets/HostNameLookUp.h"
#include "base/objects/sockets/INetStream.h"
#include "base/objects/sockets/NBroadcastStream.h"
#include "base/objects/sockets/NUDPStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace Quillmark;

namespace {

// Reverse look-ups of the any-address would ask the name service; broadcast tests go
// without them.
struct NoNameLookUps {
    // Tied to a scope so that look-ups come back on even when a failed ASSERT leaves the test
    // early. The end sets true outright and does not restore an earlier value, so these scopes
    // should not be nested.
    NoNameLookUps() { setHostNameLookUpAllowed(false); }
    ~NoNameLookUps() { setHostNameLookUpAllowed(true); }
};

// A TCP listener on loopback and, once a stream has opened to it, the accepted peer.
struct Peer {
    OPtr<NSocket> listener = adoptRef(new NSocket);
    uint16 port = 0;
    OPtr<NSocket> socket;

    Peer()
    {
        listener->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp);
        EXPECT_EQ(listener->bind(0, NSocket::kLoopbackAddress), 0);
        EXPECT_EQ(listener->listen(20), 0);
        uint32 address = 0;
        // Has to follow the bind, which is what gives the listener its port number.
        listener->getLocalAddress(address, &port);
    }

    void accept()
    {
        // The assertion returns from this method only, so a caller carries on with a null socket
        // after a failure.
        socket = adoptRef(listener->accept(true));
        ASSERT_NE(socket.get(), nullptr);
    }
    // Expects one call to take the whole text, the empty one included.
    void send(const std::string& bytes) { EXPECT_EQ(socket->send(bytes.data(), int32(bytes.size())), int32(bytes.size())); }
    std::string receive(int32 count)
    {
        std::string bytes(size_t(count), '\0');
        int32 got = 0;
        // TCP keeps no message boundaries, so one send may arrive in pieces. The loop gathers
        // until count, or until the peer closes or fails.
        while (got < count) {
            int32 n = socket->receive(bytes.data() + got, count - got);
            if (n <= 0)
                break;
            got += n;
        }
        // Cuts off the unfilled zeros, so a short answer shows up as a shorter string in the
        // caller's comparison.
        bytes.resize(size_t(got));
        return bytes;
    }
};

// A stream opened to a peer that has accepted it.
struct StreamToPeer {
    Peer peer;
    OPtr<NStream> stream = adoptRef(new NStream);

    StreamToPeer()
    {
        // The open succeeds before anyone accepts, because the listen queue completes the
        // connection.
        EXPECT_TRUE(stream->open("127.0.0.1", peer.port, platform::kProtocolTcp));
        peer.accept();
    }
};

TEST(NStream, ReadGathersUntilTheCountOrTheEnd)
{
    StreamToPeer connection;
    // The bytes sent before the close still arrive, so a read of 100 gets 40 and then meets the
    // end instead of waiting for 60 more.
    connection.peer.send(std::string(40, 'x'));
    connection.peer.socket->close();
    char buffer[100];
    EXPECT_EQ(connection.stream->readRaw(buffer, sizeof(buffer)), 40);
    EXPECT_EQ(connection.stream->tell(), 40);
    EXPECT_EQ(connection.stream->readRaw(buffer, sizeof(buffer)), 0);
    // The position is a mere count of bytes read: rewind sets it to 0 without bringing data back,
    // and seek answers 0 whatever is asked.
    connection.stream->rewind();
    EXPECT_EQ(connection.stream->tell(), 0);
    EXPECT_EQ(connection.stream->seek(10, FStreamer::kSeekSet), 0);
}

TEST(NStream, ReadLineForms)
{
    // The answer counts the line end, which the text leaves out: "Content-Length1" has 15
    // characters and CR LF adds 2, giving 17. A zero byte also ends a line and is counted, so
    // "zero" answers 5.
    struct Case {
        std::string sent;
        int32 answer;
        const char* text;
    } cases[] = {
        { "Content-Length1\r\nrest", 17, "Content-Length1" },
        { "plain\n", 6, "plain" },
        { "\n", 1, "\n" }, // a lone line feed stays
        { "\r\n", 2, "" },
        { std::string("zero\0after", 10), 5, "zero" },
        { "cut off", 7, "cut off" }, // the connection ends without a line end
        { "", -1, "" },
        { "high \xE4\xFF\n", 8, "high \xE4\xFF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Each case needs its own connection, since the peer closes after sending to mark the end
        // of the data.
        StreamToPeer connection;
        connection.peer.send(c.sent);
        connection.peer.socket->close();
        // Old content shows that the line is replaced even when the answer is -1.
        String line("old");
        EXPECT_EQ(connection.stream->readLine(line), c.answer);
        EXPECT_STREQ(line.narrowText(), c.text);
        // Bytes above 0x7F are kept as they are and do not turn the line into wide text.
        EXPECT_FALSE(line.isWideString());
    }
}

TEST(NStream, ReadLineCapsTheLength)
{
    StreamToPeer connection;
    // The cap includes the line end: one less than the maximum plus the line feed just fits. A
    // full maximum of characters without a line end is consumed and reported as too long, so its
    // line feed is left to be read as a lone line.
    connection.peer.send(std::string(NStream::kMaxLineLength - 1, 'a') + "\n");
    connection.peer.send(std::string(NStream::kMaxLineLength, 'b') + "\n");
    connection.peer.socket->close();
    String line;
    EXPECT_EQ(connection.stream->readLine(line), NStream::kMaxLineLength);
    EXPECT_EQ(line.length(), NStream::kMaxLineLength - 1);
    // Too long and closed are told apart.
    EXPECT_EQ(connection.stream->readLine(line), NStream::kLineTooLong);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(connection.stream->readLine(line), 1);
    EXPECT_STREQ(line.narrowText(), "\n");
    EXPECT_EQ(connection.stream->readLine(line), -1);
}

// Lines arrive in blocks: what follows a line waits in the stream for the next line or
// read, and a flood without a line end costs one answer per kMaxLineLength bytes.
TEST(NStream, ReadLineReadsAheadAndKeepsTheRest)
{
    StreamToPeer connection;
    std::string flood(1 << 20, 'x');
    // The flood of 1048576 bytes can fill the socket buffers and block the sender until this
    // thread reads, so both must run at once.
    std::thread sender([&] {
        connection.peer.send("HTTP/1.0 200 OK\r\nA: b\nbody");
        connection.peer.send(flood);
        connection.peer.send("\ntail");
        connection.peer.socket->close();
    });
    String line;
    NStream::LineEnd end;
    EXPECT_EQ(connection.stream->readLine(line, end), 17);
    EXPECT_STREQ(line.narrowText(), "HTTP/1.0 200 OK");
    EXPECT_EQ(end, NStream::LineEnd::kLineFeed);
    EXPECT_EQ(connection.stream->readLine(line), 5);
    // 17 + 5 bytes. Data read ahead is not counted until it is handed out.
    EXPECT_EQ(connection.stream->tell(), 22);
    char body[4] = {};
    // A raw read has to take the waiting bytes first, or "body" would be lost to the read-ahead.
    ASSERT_EQ(connection.stream->readRaw(body, 4), 4);
    EXPECT_EQ(std::string(body, 4), "body");
    EXPECT_EQ(connection.stream->tell(), 26);
    int32 tooLong = 0;
    int32 answer = 0;
    while ((answer = connection.stream->readLine(line)) == NStream::kLineTooLong)
        ++tooLong;
    // Works out evenly only if kMaxLineLength divides the flood's length; a remainder would join
    // the line feed and make the next answer more than 1.
    EXPECT_EQ(tooLong, int32(flood.size()) / NStream::kMaxLineLength);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(connection.stream->readLine(line, end), 4);
    EXPECT_STREQ(line.narrowText(), "tail");
    // The same text can end in different ways; the second argument tells a finished line from one
    // that was cut off.
    EXPECT_EQ(end, NStream::LineEnd::kConnectionEnd);
    EXPECT_EQ(connection.stream->readLine(line), -1);
    sender.join();

    StreamToPeer zero;
    // The peer stays open here, so the answer shows that a zero ends the line without waiting for
    // more data.
    zero.peer.send(std::string("ab\0cd", 5));
    EXPECT_EQ(zero.stream->readLine(line, end), 3);
    EXPECT_EQ(end, NStream::LineEnd::kZero);
}

TEST(NStream, TypedValuesTravelBigEndian)
{
    StreamToPeer connection;
    ASSERT_TRUE(connection.stream->writeInt32(0x01020304));
    ASSERT_TRUE(connection.stream->writeInt16u(0xA0B0));
    // The highest byte goes first for both sizes. In the other direction 00 00 01 00 reads as 1 *
    // 256.
    EXPECT_EQ(connection.peer.receive(6), std::string("\x01\x02\x03\x04\xA0\xB0", 6));
    connection.peer.send(std::string("\x00\x00\x01\x00", 4));
    int32 value = 0;
    ASSERT_TRUE(connection.stream->readInt32(value));
    EXPECT_EQ(value, 256);
}

TEST(NStream, WriteToAClosedPeerFails)
{
    StreamToPeer connection;
    connection.peer.socket->close();
    // With its own side closed as well, the first write fails for certain and does not depend on
    // when the peer's close is noticed. Reads then answer 0, not the socket's -1.
    connection.stream->close();
    EXPECT_EQ(connection.stream->writeRaw("x", 1), -1);
    char buffer[4];
    EXPECT_EQ(connection.stream->readRaw(buffer, sizeof(buffer)), 0);
}

TEST(NStream, StatesAndFailedOpen)
{
    Peer peer;
    OPtr<NStream> stream = adoptRef(new NStream);
    EXPECT_EQ(stream->getState(), NStream::kStateNotConnected);
    // The socket appears with the first open and is kept after close, so a non-null socket does
    // not mean a connection; the state does.
    EXPECT_EQ(stream->getSocket(), nullptr);
    ASSERT_TRUE(stream->open("localhost", peer.port, platform::kProtocolTcp));
    EXPECT_EQ(stream->getState(), NStream::kStateConnected);
    EXPECT_TRUE(stream->close());
    EXPECT_EQ(stream->getState(), NStream::kStateNotConnected);
    EXPECT_NE(stream->getSocket(), nullptr);
    // Abort is final, unlike close: the open that follows fails although the peer is still
    // listening.
    stream->abort();
    EXPECT_EQ(stream->getState(), NStream::kStateAborted);
    String line;
    EXPECT_EQ(stream->readLine(line), -1);
    EXPECT_FALSE(stream->open("127.0.0.1", peer.port, platform::kProtocolTcp));

    // Without its listener the port refuses, and a failed open leaves the state as it was.
    peer.listener->close();
    OPtr<NStream> refused = adoptRef(new NStream);
    EXPECT_FALSE(refused->open("127.0.0.1", peer.port, platform::kProtocolTcp));
    EXPECT_EQ(refused->getState(), NStream::kStateNotConnected);
}

TEST(NStream, AddressesOfBothEnds)
{
    StreamToPeer connection;
    NStream& stream = *connection.stream;
    EXPECT_STREQ(stream.getPeerAddressText().narrowText(), "127.0.0.1");
    EXPECT_EQ(stream.getPeerPort(), connection.peer.port);
    EXPECT_STREQ(stream.getLocalAddressText().narrowText(), "127.0.0.1");
    uint32 address = 0;
    uint16 localPort = 0;
    // The port the peer sees on the connection is the stream's local port, which gives an
    // independent value to compare with.
    connection.peer.socket->getPeerAddress(address, &localPort);
    EXPECT_EQ(stream.getLocalPort(), localPort);

    // The accepted side knows its peer from the start.
    connection.peer.socket->addRef(); // for the stream, which takes it over
    OPtr<NStream> served = adoptRef(new NStream(connection.peer.socket.get()));
    EXPECT_EQ(served->getState(), NStream::kStateConnected);
    EXPECT_EQ(served->getPeerPort(), localPort);

    // Local address and port are settled during open. Turning look-ups on again before asking does
    // not fill them in.
    setHostNameLookUpAllowed(false);
    Peer peer;
    OPtr<NStream> unnamed = adoptRef(new NStream);
    ASSERT_TRUE(unnamed->open("127.0.0.1", peer.port, platform::kProtocolTcp));
    setHostNameLookUpAllowed(true);
    EXPECT_TRUE(unnamed->getLocalAddressText().isEmpty());
    EXPECT_EQ(unnamed->getLocalPort(), 0);
}

TEST(NStream, NetStreamInterface)
{
    Peer peer;
    OPtr<NStream> stream = adoptRef(new NStream);
    INetStream* net = nullptr;
    ASSERT_EQ(stream->queryInterface(INetStream::iid, reinterpret_cast<void**>(&net)), kResultOk);
    // queryInterface hands over a reference of its own, which the smart pointer takes charge of.
    OPtr<INetStream> face = adoptRef(net);
    EXPECT_EQ(face->getState(), NStream::kStateNotConnected);
    uint32 count = 0;
    // Before an open there is nothing to ask: the count call answers kResultFalse and the wait
    // answers false.
    EXPECT_EQ(face->getBytesAvailable(&count), kResultFalse);
    EXPECT_FALSE(face->waitForData(-1));

    ASSERT_EQ(face->open("127.0.0.1", peer.port, platform::kProtocolTcp), kResultOk);
    peer.accept();
    EXPECT_EQ(face->getState(), NStream::kStateConnected);
    EXPECT_EQ(face->getPeerPort(nullptr), kInvalidArgument);
    uint16 port = 0;
    EXPECT_EQ(face->getPeerPort(&port), kResultOk);
    EXPECT_EQ(port, peer.port);
    EXPECT_EQ(face->getLocalPort(&port), kResultOk);
    EXPECT_NE(port, 0);
    EXPECT_EQ(std::u16string(face->getPeerAddressText()), u"127.0.0.1");

    EXPECT_FALSE(face->waitForData(50));
    peer.send("abc");
    // A timeout of 0 waits until data is there, so it needs the send before it; on a silent
    // connection this thread would hang.
    EXPECT_TRUE(face->waitForData(0));
    EXPECT_EQ(face->getBytesAvailable(&count), kResultOk);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(face->close(), kResultOk);
    EXPECT_EQ(face->getState(), NStream::kStateNotConnected);

    IByteStream* bytes = nullptr;
    ASSERT_EQ(face->queryInterface(IByteStream::iid, reinterpret_cast<void**>(&bytes)), kResultOk);
    // The pointer is only a check that the interface is offered; its reference must still be given
    // back.
    bytes->release();
}

TEST(NStream, AbortFromAnotherThreadEndsBlockedReads)
{
    StreamToPeer connection;
    std::thread aborter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        connection.stream->abort();
    });
    String line;
    // Nothing is ever sent, so only the abort can end this call. Afterwards a line read answers -1
    // while a raw read answers 0.
    EXPECT_EQ(connection.stream->readLine(line), -1);
    aborter.join();
    char buffer[8];
    EXPECT_EQ(connection.stream->readRaw(buffer, sizeof(buffer)), 0);
}

TEST(NStream, OneThreadReadsWhileAnotherWrites)
{
    StreamToPeer connection;
    std::thread writer([&] {
        for (int i = 0; i < 100; ++i)
            connection.stream->writeRaw("0123456789", 10);
    });
    // 100 writes of 10 bytes make the 1000 awaited here. They come from a single thread, so the
    // digits stay in sequence and can be compared after the echo.
    std::string echoed = connection.peer.receive(1000);
    connection.peer.send(echoed);
    std::string back(1000, '\0');
    EXPECT_EQ(connection.stream->readRaw(back.data(), 1000), 1000);
    writer.join();
    EXPECT_EQ(back.substr(0, 20), "01234567890123456789");
}

TEST(NStream, CloneSharesTheConnectionAndMonitorSeesTraffic)
{
    StreamToPeer connection;
    OPtr<FMemoryStream> monitor = adoptRef(new FMemoryStream);
    connection.stream->setMonitor(monitor);
    connection.stream->writeRaw("out", 3);
    connection.peer.send("in");
    char buffer[2];
    EXPECT_EQ(connection.stream->readRaw(buffer, 2), 2);
    // The monitor gets written and read bytes in the order of the calls, 3 + 2 here.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(monitor->getData()), size_t(monitor->getSize())), "outin");

    OPtr<NStream> copy = adoptRef(static_cast<NStream*>(connection.stream->clone()));
    EXPECT_EQ(copy->getSocket(), connection.stream->getSocket());
    // Only the two bytes read count; the three written do not move the position.
    EXPECT_EQ(copy->tell(), 2);
    EXPECT_TRUE(copy->isTypeOf("FStream", true));
    // Clears the original's monitor only, so the copy's "!" makes it 6 bytes and the later "?" is
    // not recorded.
    connection.stream->clearMonitor();
    copy->writeRaw("!", 1);
    EXPECT_EQ(monitor->getSize(), 6); // the copy kept the monitor
    // Letting the copy go must not close the socket, which the original still uses.
    copy = nullptr;
    EXPECT_EQ(connection.stream->writeRaw("?", 1), 1); // still open
    EXPECT_EQ(connection.peer.receive(5), "out!?");
}

TEST(NUDPStream, ExchangesDatagramsWithItsPeer)
{
    NSocket peer;
    peer.create(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    // Binding comes first, because the stream needs the peer's port in order to open to it.
    ASSERT_EQ(peer.bind(0, NSocket::kLoopbackAddress), 0);
    uint32 address = 0;
    uint16 port = 0;
    peer.getLocalAddress(address, &port);

    OPtr<NUDPStream> stream = adoptRef(new NUDPStream);
    ASSERT_TRUE(stream->open("127.0.0.1", port, 0));
    EXPECT_EQ(stream->writeRaw("ping", 4), 4);
    char buffer[8] = {};
    uint32 from = 0;
    uint16 fromPort = 0;
    EXPECT_EQ(peer.receiveFrom(buffer, sizeof(buffer), from, fromPort), 4);
    // The datagram carries the stream's own port as its source, and the reply goes back there.
    EXPECT_EQ(fromPort, stream->getLocalPort());
    EXPECT_EQ(peer.sendTo("pong", 4, from, fromPort), 4);
    EXPECT_EQ(stream->readRaw(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "pong");
    EXPECT_TRUE(stream->isTypeOf("NStream", true));
}

TEST(NBroadcastStream, ReceiverReadsOneDatagramWithItsSender)
{
    NoNameLookUps noLookUps;
    OPtr<NBroadcastStream> receiver = adoptRef(new NBroadcastStream(NBroadcastStream::kReceiver));
    // A free port: bind 0 on a probe and take its number.
    NSocket probe;
    probe.create(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    probe.bind(0);
    uint32 address = 0;
    uint16 port = 0;
    probe.getLocalAddress(address, &port);
    // Has to happen before the receiver opens, or the probe would still occupy the port.
    probe.close();
    ASSERT_TRUE(receiver->openBroadcast(port));

    NSocket sender;
    sender.create(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    // Binding to loopback fixes the source address that the receiver reports.
    ASSERT_EQ(sender.bind(0, NSocket::kLoopbackAddress), 0);
    uint16 senderPort = 0;
    sender.getLocalAddress(address, &senderPort);
    // The zero is sent as the sixth byte, so the received buffer is already a complete text.
    ASSERT_EQ(sender.sendTo("hello\0", 6, NSocket::kLoopbackAddress, port), 6);

    char buffer[1024];
    // Unlike NStream, a read returns with one datagram and does not wait to fill the 1024 bytes.
    EXPECT_EQ(receiver->readRaw(buffer, sizeof(buffer)), 6);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_STREQ(receiver->getPeerAddressText().narrowText(), "127.0.0.1");
    EXPECT_EQ(receiver->getPeerPort(), senderPort); // host byte order
    // Datagrams do not move the position. Each role works in one direction: the receiver's writes
    // and the sender's reads answer 0, and readLine answers 0 where NStream gives -1.
    EXPECT_EQ(receiver->tell(), 0);
    EXPECT_EQ(receiver->writeRaw("x", 1), 0);
    EXPECT_TRUE(receiver->close());
    String line;
    EXPECT_EQ(receiver->readLine(line), 0);

    OPtr<NBroadcastStream> broadcaster = adoptRef(new NBroadcastStream(NBroadcastStream::kSender));
    ASSERT_TRUE(broadcaster->openBroadcast(port));
    EXPECT_EQ(broadcaster->readRaw(buffer, sizeof(buffer)), 0);
}

TEST(NBroadcastStream, AbortEndsABlockedReceive)
{
    NoNameLookUps noLookUps;
    OPtr<NBroadcastStream> receiver = adoptRef(new NBroadcastStream(NBroadcastStream::kReceiver));
    // Port 0 takes whatever port is free, and the test sends nothing to it, so the read stays
    // blocked until the abort.
    ASSERT_TRUE(receiver->openBroadcast(0));
    std::thread aborter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        receiver->abort();
    });
    char buffer[64];
    EXPECT_EQ(receiver->readRaw(buffer, sizeof(buffer)), 0);
    aborter.join();
}

TEST(NetworkClasses, CreatedByNameAndById)
{
    for (const char* name : { "NSocket", "NStream", "NUDPStream", "NBroadcastStream" }) {
        SCOPED_TRACE(name);
        // The factory returns a new object with a reference for the caller. The query below adds a
        // second one, which object->release() gives back.
        OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject(name));
        ASSERT_NE(created.get(), nullptr);
        FObject* object = nullptr;
        ASSERT_EQ(created->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)), kResultOk);
        EXPECT_STREQ(object->getClassName(), name);
        EXPECT_TRUE(object->isTypeOf("CmObject", true));
        object->release();
    }
    // Asking by interface id yields some object that offers INetStream, and it must start
    // unconnected like a new NStream.
    OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject(INetStream::iid));
    ASSERT_NE(created.get(), nullptr);
    INetStream* face = nullptr;
    ASSERT_EQ(created->queryInterface(INetStream::iid, reinterpret_cast<void**>(&face)), kResultOk);
    EXPECT_EQ(face->getState(), NStream::kStateNotConnected);
    face->release();
}

} // namespace

namespace {

// Sends a real broadcast, so it runs only inside the private network of the script
// private-network.
TEST(NBroadcastStreamPrivateNetwork, SenderReachesReceiver)
{
    // The variable's presence is enough; its value is not looked at.
    if (!std::getenv("QM_PRIVATE_NETWORK"))
        GTEST_SKIP() << "runs inside a private network namespace only";
    NoNameLookUps noLookUps;
    constexpr uint16 kPort = 6990;
    OPtr<NBroadcastStream> receiver = adoptRef(new NBroadcastStream(NBroadcastStream::kReceiver));
    ASSERT_TRUE(receiver->openBroadcast(kPort));
    OPtr<NBroadcastStream> sender = adoptRef(new NBroadcastStream(NBroadcastStream::kSender));
    // Both open the same port number in one process, so the sender's open must succeed while the
    // receiver is using it.
    ASSERT_TRUE(sender->openBroadcast(kPort));
    EXPECT_EQ(sender->writeRaw("hello", 6), 6);
    char buffer[1024];
    EXPECT_EQ(receiver->readRaw(buffer, sizeof(buffer)), 6);
    EXPECT_STREQ(buffer, "hello");
    uint32 address = 0;
    uint16 senderPort = 0;
    // Read from the sender's socket, since the port it sends from need not be the one it sends to.
    ASSERT_EQ(sender->getSocket()->getLocalAddress(address, &senderPort), 0);
    EXPECT_EQ(receiver->getPeerPort(), senderPort);
}

} // namespace
