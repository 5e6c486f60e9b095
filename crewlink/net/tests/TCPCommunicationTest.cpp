#include "crewlink/net/FrameHandler.h"
#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/SessionConnectEvent.h"
#include "crewlink/net/TCPCommunication.h"
#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <mutex>

using namespace crewlink;
using namespace crewlink::test;

namespace {

// Stands in for the session: keeps the frames and the connection outcome.
class RecordingSession : public QObject, public FrameHandler {
public:
    void onFrame(TCPThreadRx*, const unsigned char* bytes, int length) override
    {
        std::lock_guard lock(m_lock);
        m_frames.emplace_back(reinterpret_cast<const char*>(bytes), length);
    }

    std::vector<QByteArray> frames()
    {
        std::lock_guard lock(m_lock);
        return m_frames;
    }

    int outcome = -1; // -1 none yet, 0 failed, 1 connected

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == SessionConnectEvent::kType)
            outcome = static_cast<SessionConnectEvent*>(event)->success ? 1 : 0;
    }

private:
    std::mutex m_lock;
    std::vector<QByteArray> m_frames;
};

QByteArray lengthPrefix(const char* magic, quint32 length)
{
    QByteArray bytes(magic, 4);
    char field[4];
    qToBigEndian<quint32>(length, field);
    return bytes + QByteArray(field, 4);
}

class TCPCommunicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureApplication();
        NetPeriods::setScale(0.05);
    }

    // Connects a transport to the peer and accepts the connection.
    std::unique_ptr<TCPCommunication> connected(TestPeer& peer)
    {
        session.outcome = -1;
        auto transport = std::make_unique<TCPCommunication>(&session, &session, 0);
        transport->connectToUnit("::1", peer.port());
        EXPECT_TRUE(peer.accept());
        EXPECT_TRUE(waitUntil([&] { return session.outcome != -1; }));
        EXPECT_EQ(session.outcome, 1);
        return transport;
    }

    RecordingSession session;
};

TEST_F(TCPCommunicationTest, DeliversFramesOfEveryMagicAndSkipsRubbishInStepsOfFour)
{
    TestPeer peer;
    auto transport = connected(peer);
    peer.write(frame("VKWP", QByteArray(12, 'a')) + frame("VRSM", {}) + QByteArray("ABCDEFGH")
        + frame("VRCP", "x") + frame("VMDP", "yz"));
    ASSERT_TRUE(waitUntil([&] { return session.frames().size() == 4; }));
    std::vector<QByteArray> frames = session.frames();
    EXPECT_EQ(frames[0], frame("VKWP", QByteArray(12, 'a')));
    EXPECT_EQ(frames[1], frame("VRSM", {}));
    EXPECT_EQ(frames[2], frame("VRCP", "x"));
    EXPECT_EQ(frames[3], frame("VMDP", "yz"));
}

TEST_F(TCPCommunicationTest, ShortLengthsAreRefusedAndTheStreamReadOn)
{
    TestPeer peer;
    auto transport = connected(peer);
    peer.write(lengthPrefix("VKWP", 5) + lengthPrefix("VKWP", 0) + frame("VKWP", "1234"));
    ASSERT_TRUE(waitUntil([&] { return session.frames().size() == 1; }));
    EXPECT_EQ(session.frames()[0], frame("VKWP", "1234"));
}

TEST_F(TCPCommunicationTest, OversizedLengthsDropTheConnection)
{
    for (quint32 length : { 1024u * 1024u + 1u, 0x80000000u, 0xFFFFFFFFu }) {
        SCOPED_TRACE(length);
        TestPeer peer;
        auto transport = connected(peer);
        peer.write(lengthPrefix("VKWP", length) + QByteArray(64, 'z'));
        EXPECT_TRUE(peer.waitForEnd());
        EXPECT_TRUE(session.frames().empty());
    }
}

TEST_F(TCPCommunicationTest, FrameOfTheMaximumLengthIsDelivered)
{
    TestPeer peer;
    auto transport = connected(peer);
    QByteArray big = frame("VKWP", QByteArray(1024 * 1024 - 8, 'q'));
    peer.write(big);
    ASSERT_TRUE(waitUntil([&] { return session.frames().size() == 1; }));
    EXPECT_EQ(session.frames()[0], big);
}

TEST_F(TCPCommunicationTest, SendsBuffersInQueueOrder)
{
    TestPeer peer;
    auto transport = connected(peer);
    EXPECT_FALSE(transport->sendBytes({}));
    EXPECT_TRUE(transport->sendBytes({ 1, 2, 3 }));
    EXPECT_TRUE(transport->sendBytes({ 4, 5 }));
    EXPECT_EQ(peer.read(5), QByteArray("\x01\x02\x03\x04\x05", 5));
}

TEST_F(TCPCommunicationTest, SendingBeforeTheConnectionFails)
{
    TCPCommunication transport(&session, &session, 0);
    EXPECT_FALSE(transport.sendBytes({ 1 }));
}

TEST_F(TCPCommunicationTest, SendingToAClosedPeerIsReportedAsFailure)
{
    TestPeer peer;
    auto transport = connected(peer);
    peer.closeConnection();
    EXPECT_TRUE(waitUntil([&] { return !transport->sendBytes(std::vector<unsigned char>(1000, 7)); }));
}

TEST_F(TCPCommunicationTest, RefusedOrUnresolvableTargetsReportFailure)
{
    for (QByteArray host : { QByteArray("::1"), QByteArray("no such host.invalid") }) {
        SCOPED_TRACE(host.constData());
        session.outcome = -1;
        TCPCommunication transport(&session, &session, 3);
        transport.connectToUnit(host, freePort());
        ASSERT_TRUE(waitUntil([&] { return session.outcome != -1; }));
        EXPECT_EQ(session.outcome, 0);
        EXPECT_FALSE(transport.sendBytes({ 1 }));
    }
}

TEST_F(TCPCommunicationTest, AClosedPeerLeavesTheReceiveThreadIdle)
{
    TestPeer peer;
    auto transport = connected(peer);
    peer.closeConnection();
    QThread::msleep(100);
    std::clock_t before = std::clock();
    QThread::msleep(400);
    double cpuSeconds = double(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuSeconds, 0.2);
}

TEST_F(TCPCommunicationTest, DestroyingWhileThePeerNeverAnswersEndsTheAttempt)
{
    // A link-local address nobody owns: neighbour discovery goes unanswered, so the
    // connection attempt neither succeeds nor fails.
    if (!enterVethNamespace())
        GTEST_SKIP() << "network namespaces are not permitted here";
    session.outcome = -1;
    auto transport = std::make_unique<TCPCommunication>(&session, &session, 0);
    transport->connectToUnit("fe80::1:2:3:4%" + QByteArray::number(interfaceIndex("cl0")), 9);
    QThread::msleep(300);
    QElapsedTimer timer;
    timer.start();
    transport.reset();
    EXPECT_LT(timer.elapsed(), 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(session.outcome, -1);
}

// Independent peers: socat serves a payload to every connection and closes it.
class SocatPeerTest : public TCPCommunicationTest, public ::testing::WithParamInterface<const char*> {
};

TEST_P(SocatPeerTest, ClosesCleanly)
{
    QByteArray payload = QByteArray::fromHex(GetParam());
    QTemporaryDir folder;
    QString path = folder.filePath("payload");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(payload);
    file.close();
    quint16 port = freePort();
    QProcess socat;
    socat.start("socat", { "-u", "OPEN:" + path, QString("TCP6-LISTEN:%1,bind=[::1],reuseaddr,fork").arg(port) });
    if (!socat.waitForStarted())
        GTEST_SKIP() << "socat is not installed";
    std::unique_ptr<TCPCommunication> transport;
    ASSERT_TRUE(waitUntil([&] {
        session.outcome = -1;
        transport = std::make_unique<TCPCommunication>(&session, &session, 0);
        transport->connectToUnit("::1", port);
        waitUntil([&] { return session.outcome != -1; });
        return session.outcome == 1;
    }));
    QThread::msleep(200);
    EXPECT_TRUE(session.frames().empty());
    transport.reset();
    socat.kill();
    socat.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Payloads, SocatPeerTest,
    ::testing::Values("00112233445566778899aabbccddeeff41424344", // rubbish
        "564b57500000000556", // length 5
        "564b5750800000000000000000000000")); // length 2^31

} // namespace
