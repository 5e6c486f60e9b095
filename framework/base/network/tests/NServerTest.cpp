/*
 * Exercises a TCP server on the loopback address: accepting clients, reading lines and raw bytes,
 * ending blocked calls, failing to listen, choosing a port from a range, and cloning. Tests that
 * exchange data start a socat child process as the client, so the far end shares no code with the
 * streams under test. The client is started before accept is called on the same thread, because
 * accept waits for a connection. Where a blocked call must be ended from outside, a second thread
 * does it after a short sleep and is joined before the objects it uses go away.
 */
#include "base/network/NServer.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "platform/network/Socket.h"
#include "base/objects/sockets/HostNameLookUp.h"
#include "base/objects/sockets/NStream.h"
#include "platform/tests/support/WatchedChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace Quillmark;

namespace {

// Port 0 lets the system pick a free port, which the tests then ask for with getPort. A failed
// listen is recorded as a test failure, but the server is returned all the same.
OPtr<NServer> loopbackServer(uint16 port = 0)
{
    OPtr<NServer> server = adoptRef(new NServer(port, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    EXPECT_TRUE(server->listen(20));
    return server;
}

// socat as the client: what the test writes to it goes to the server, what the server
// sends comes out of it. It gives up after ten seconds of silence.
std::unique_ptr<TestSupport::WatchedChild> socatClient(uint16 port)
{
    auto client = std::make_unique<TestSupport::WatchedChild>(std::vector<std::string> {
        "socat", "-T10", "-", "TCP4:127.0.0.1:" + std::to_string(port) });
    EXPECT_TRUE(client->started());
    return client;
}

// The sleep gives the reading thread time to block first. The stream comes as a bare pointer, so
// the caller must hold its reference until this thread is joined.
void abortLater(NStream* stream)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    stream->abort();
}

// Two neighbouring loopback ports that are free now.
uint16 freePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        NSocket probe;
        probe.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp);
        uint32 address = 0;
        uint16 port = 0;
        if (probe.bind(0, NSocket::kLoopbackAddress) != 0 || probe.getLocalAddress(address, &port) != 0)
            continue;
        // The highest port has no neighbour: 65535 + 1 does not fit in uint16 and would become 0,
        // which asks for any free port.
        if (port == 65535)
            continue;
        NSocket next;
        next.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp);
        // The probe still holds its port here, so success means that both ports were free at the
        // same moment.
        if (next.bind(port + 1, NSocket::kLoopbackAddress) == 0)
            return port;
    }
    ADD_FAILURE() << "no free pair of ports";
    // Zero tells the caller that no pair was found; it is not a port a test could use.
    return 0;
}

TEST(NServer, ExchangesDataWithAnIndependentClient)
{
    OPtr<NServer> server = loopbackServer();
    uint16 port = server->getPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(server->getState(), NServer::kStateListening);

    std::unique_ptr<TestSupport::WatchedChild> client = socatClient(port);
    OPtr<NStream> stream = adoptRef(server->accept());
    ASSERT_NE(stream.get(), nullptr);
    EXPECT_EQ(stream->getState(), NStream::kStateConnected);
    EXPECT_STREQ(stream->getPeerAddressText().narrowText(), "127.0.0.1");
    EXPECT_NE(stream->getPeerPort(), 0);

    ASSERT_TRUE(client->write("hello server\r\n"));
    String line;
    // The count includes the line end, the text does not: 12 characters plus carriage return and
    // line feed make 14.
    EXPECT_EQ(stream->readLine(line), 14);
    EXPECT_STREQ(line.narrowText(), "hello server");

    ASSERT_TRUE(stream->writeInt32u(0x68692100)); // "hi!" and a zero, big-endian
    const char reply[] = "and more\n";
    EXPECT_EQ(stream->writeRaw(reply, 9), 9);
    // Four bytes of the integer and nine of the reply make 13. The expected string is given its
    // length because the zero byte inside would otherwise end it after "hi!".
    EXPECT_EQ(client->read(13), std::string("hi!\0and more\n", 13)) << client->report();

    // The end of input passes through the client to the server, whose next read returns 0 instead
    // of waiting for more.
    client->closeInput();
    char rest[16];
    EXPECT_EQ(stream->readRaw(rest, sizeof(rest)), 0);
    EXPECT_EQ(client->wait(), 0);
}

TEST(NServer, ClientThatDisconnectsMidReadEndsTheRead)
{
    OPtr<NServer> server = loopbackServer();
    // The second round shows that the server accepts another client after the first has gone.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<TestSupport::WatchedChild> client = socatClient(server->getPort());
        OPtr<NStream> stream = adoptRef(server->accept());
        ASSERT_NE(stream.get(), nullptr);
        ASSERT_TRUE(client->write("partial"));
        client->closeInput();

        char buffer[100];
        // The read asks for 100 bytes, and the end of the connection makes it return the 7 that
        // came, not an error. A further read then gives 0.
        EXPECT_EQ(stream->readRaw(buffer, sizeof(buffer)), 7);
        EXPECT_EQ(std::string(buffer, 7), "partial");
        EXPECT_EQ(stream->tell(), 7);
        EXPECT_EQ(stream->readRaw(buffer, sizeof(buffer)), 0);
        EXPECT_EQ(client->wait(), 0);
    }
}

TEST(NServer, LineCutByTheEndOfTheConnectionKeepsItsBytes)
{
    OPtr<NServer> server = loopbackServer();
    std::unique_ptr<TestSupport::WatchedChild> client = socatClient(server->getPort());
    OPtr<NStream> stream = adoptRef(server->accept());
    ASSERT_NE(stream.get(), nullptr);
    client->write("last words");
    client->closeInput();
    String line;
    // Without a line end the count is just the 10 characters. Only the call after that, with
    // nothing left to return, reports -1.
    EXPECT_EQ(stream->readLine(line), 10);
    EXPECT_STREQ(line.narrowText(), "last words");
    EXPECT_EQ(stream->readLine(line), -1);
}

TEST(NServer, ClientThatNeverEndsItsLineCannotHoldTheServer)
{
    OPtr<NServer> server = loopbackServer();
    std::unique_ptr<TestSupport::WatchedChild> flooder = socatClient(server->getPort());
    OPtr<NStream> flooded = adoptRef(server->accept());
    ASSERT_NE(flooded.get(), nullptr);
    // The text goes 100 characters over the limit and has no line end. The read must give up with
    // its own error code and hand out none of the text.
    ASSERT_TRUE(flooder->write(std::string(NStream::kMaxLineLength + 100, 'a')));
    String line;
    EXPECT_EQ(flooded->readLine(line), NStream::kLineTooLong);
    EXPECT_TRUE(line.isEmpty());

    // A client that sends part of a line and then nothing: the owner aborts the stream.
    std::unique_ptr<TestSupport::WatchedChild> silent = socatClient(server->getPort());
    OPtr<NStream> waiting = adoptRef(server->accept());
    ASSERT_NE(waiting.get(), nullptr);
    ASSERT_TRUE(silent->write("no line end"));
    std::thread aborter(abortLater, waiting.get());
    // An aborted read gives -1 although part of a line had arrived, unlike a connection ended by
    // the client, where the partial line is returned.
    EXPECT_EQ(waiting->readLine(line), -1);
    aborter.join();
    EXPECT_EQ(waiting->getState(), NStream::kStateAborted);

    // The server goes on accepting.
    std::unique_ptr<TestSupport::WatchedChild> next = socatClient(server->getPort());
    OPtr<NStream> served = adoptRef(server->accept());
    ASSERT_NE(served.get(), nullptr);
    next->write("fine\n");
    EXPECT_EQ(served->readLine(line), 5);
    EXPECT_STREQ(line.narrowText(), "fine");
}

TEST(NServer, CloseFromAnotherThreadEndsAccept)
{
    OPtr<NServer> server = loopbackServer();
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        server->close();
    });
    // accept is already waiting when the other thread closes the server, and must return null
    // instead of staying blocked.
    EXPECT_EQ(server->accept(), nullptr);
    closer.join();
    EXPECT_EQ(server->getState(), NServer::kStateClosed);
    // Closing twice is allowed, and accept on a closed server returns null without waiting.
    server->close();
    EXPECT_EQ(server->accept(), nullptr);
}

TEST(NServer, ListenFailures)
{
    OPtr<NServer> holder = loopbackServer();
    OPtr<NServer> taken = adoptRef(new NServer(holder->getPort(), platform::kProtocolTcp, NSocket::kLoopbackAddress));
    // The port is held by the first server, so listening fails and leaves this one closed. A
    // closed server can't be started again, as the second listen shows.
    EXPECT_FALSE(taken->listen(20));
    EXPECT_EQ(taken->getState(), NServer::kStateClosed);
    EXPECT_EQ(taken->accept(), nullptr);
    EXPECT_FALSE(taken->listen(20));

    // No stream socket with the datagram protocol: the socket is never made.
    OPtr<NServer> noSocket = adoptRef(new NServer(0, 17));
    EXPECT_FALSE(noSocket->listen(20));
    // With no socket made, the state stays at created, whereas a port that is taken ends in
    // closed.
    EXPECT_EQ(noSocket->getState(), NServer::kStateCreated);
    EXPECT_EQ(noSocket->getPort(), 0);
}

TEST(NServer, ListensOnTheFirstFreePortOfARange)
{
    uint16 low = freePortPair();
    ASSERT_NE(low, 0);
    uint16 high = low + 1;
    // With ports 5000 and 5001 as the range, the rows read: 5000 taken and start 5000 gives 5001;
    // 5001 taken and start 5001 gives 5000; 5001 taken and start 1 gives 5000.
    struct Case {
        uint16 taken, start, expected;
    } cases[] = {
        { low, low, high }, // the next port
        { high, high, low }, // wraps from the highest port to the lowest
        { high, 1, low }, // a start outside the range begins at its lowest port
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        // The holder lives for one pass of the loop, so its port is free again when the next case
        // needs it.
        OPtr<NServer> holder = loopbackServer(c.taken);
        OPtr<NServer> server = adoptRef(new NServer(c.start, platform::kProtocolTcp, NSocket::kLoopbackAddress));
        EXPECT_TRUE(server->listenOnFreePort(20, low, high));
        EXPECT_EQ(server->getPort(), c.expected);
    }

    OPtr<NServer> lowHolder = loopbackServer(low);
    OPtr<NServer> highHolder = loopbackServer(high);
    OPtr<NServer> none = adoptRef(new NServer(low, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    // With both ports of the range held, the search ends in failure after trying them and does not
    // go on to ports outside it.
    EXPECT_FALSE(none->listenOnFreePort(20, low, high));
    EXPECT_EQ(none->getState(), NServer::kStateClosed);
}

TEST(NServer, LoopbackServerIsNotReachableOnOtherAddresses)
{
    OPtr<NServer> server = loopbackServer();
    // 127.0.0.2 reaches this host too, but not a server bound to 127.0.0.1.
    NSocket other;
    other.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp);
    EXPECT_EQ(other.connect("127.0.0.2", server->getPort()), NSocket::kConnectFailed);
    NSocket loopback;
    loopback.create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp);
    // This connection shows that the refusal above came from the address and not from a server
    // that was down. It succeeds without accept because the system completes connections for a
    // listening socket by itself.
    EXPECT_EQ(loopback.connect("127.0.0.1", server->getPort()), 0);
}

TEST(NServer, HostNameLookUpFollowsTheProcessSwitch)
{
    OPtr<NServer> server = loopbackServer();
    // The same server is asked before and after the switch changes, so the texts must follow the
    // setting at the time of the call. The switch is left on at the end.
    setHostNameLookUpAllowed(false);
    EXPECT_TRUE(server->getAddressText().isEmpty());
    EXPECT_TRUE(server->getHostName().isEmpty());
    setHostNameLookUpAllowed(true);
    EXPECT_STREQ(server->getAddressText().narrowText(), "127.0.0.1");
    EXPECT_FALSE(server->getHostName().isEmpty());
}

TEST(NServer, CloneCopiesStateWithoutTheSocket)
{
    OPtr<NServer> server = loopbackServer();
    uint16 port = server->getPort();
    OPtr<NServer> copy = adoptRef(static_cast<NServer*>(server->clone()));
    // The copy takes over the listening state but no socket, and that state makes its own listen
    // fail.
    EXPECT_EQ(copy->getState(), NServer::kStateListening);
    EXPECT_FALSE(copy->listen(20));
    // Dropping the copy must not close the port of the original, which the client below then
    // connects to.
    copy = nullptr;
    // The original still listens.
    std::unique_ptr<TestSupport::WatchedChild> client = socatClient(port);
    OPtr<NStream> stream = adoptRef(server->accept());
    EXPECT_NE(stream.get(), nullptr);
    EXPECT_TRUE(server->isTypeOf("CmObject", true));
}

TEST(NServer, CreatedByNameForPortZero)
{
    OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject("NServer"));
    ASSERT_NE(created.get(), nullptr);
    FObject* object = nullptr;
    // The query gives a second reference, which the server pointer adopts, while the first stays
    // with the created pointer. The downcast starts from FObject and counts on the factory having
    // made an NServer.
    ASSERT_EQ(created->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)), kResultOk);
    OPtr<NServer> server = adoptRef(static_cast<NServer*>(object));
    EXPECT_STREQ(server->getClassName(), "NServer");
    EXPECT_EQ(server->getState(), NServer::kStateCreated);
    EXPECT_EQ(server->getPort(), 0);
}

} // namespace
