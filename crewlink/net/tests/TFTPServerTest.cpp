/*
 * Runs a TFTP server against real UDP sockets on ::1, with installed command-line clients in one
 * suite and with hand-built packets in the others. The fixture puts its server on a thread of its
 * own, and the tests reach it through onServer, which blocks until the work has run there. A test
 * writes its files first, names the served one through choose, sends a request to port() and then
 * talks to whatever address and port the answer came from. Expected bytes are not stored but made
 * again by content(), which gives the same bytes for the same size.
 */
#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/TFTPServer.h"
#include "crewlink/net/TftpArchive.h"
#include "crewlink/net/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace crewlink;
using namespace crewlink::test;

namespace {

// Repeatable pseudo-random bytes: a shorter result is the beginning of a longer one. The first
// state is 3554416254, or 0xD3DBE9BE with its upper half taken next, so neighbouring blocks differ
// and a lost or swapped block shows in a comparison.
QByteArray content(qint64 size)
{
    QByteArray bytes(static_cast<int>(size), '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // The lowest eight bits of this generator repeat every 256 steps, which would make all
        // 512-byte blocks equal. Bits 16 to 23 repeat only after 16777216 bytes.
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Two opcode bytes, then name and mode with a zero byte behind each: "main.bin" with "octet" gives
// 2 + 8 + 1 + 5 + 1 = 17 bytes. Nothing is checked, so that tests can send bad requests too.
QByteArray request(quint16 opcode, const QByteArray& name, const QByteArray& mode)
{
    QByteArray packet(2, '\0');
    qToBigEndian(opcode, packet.data());
    return packet + name + '\0' + mode + '\0';
}

QByteArray ack(quint16 block)
{
    QByteArray packet(4, '\0');
    // The type is spelled out because a plain 4 is an int and would fill all four bytes, leaving
    // zero as the opcode. ack(1) is 00 04 00 01.
    qToBigEndian<quint16>(4, packet.data());
    qToBigEndian(block, packet.data() + 2);
    return packet;
}

// Code 2 gives 00 05 00 02 00 00. The last two bytes stay zero, and tests compare the whole
// datagram, so an answer carrying a message text would not match.
QByteArray errorPacket(quint16 code)
{
    QByteArray packet(6, '\0');
    qToBigEndian<quint16>(5, packet.data());
    qToBigEndian(code, packet.data() + 2);
    return packet;
}

// The packet must hold at least four bytes. An error packet has its code at the same place, so the
// result means a block only for data and acknowledgements.
quint16 blockOf(const QByteArray& packet)
{
    return qFromBigEndian<quint16>(packet.constData() + 2);
}

// The descriptors this process holds.
int openDescriptors()
{
    // Sockets appear here as links without a real target, which QDir lists only with the System
    // flag. The descriptor that reads the folder is part of every count, so it cancels out when
    // two counts are compared.
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// Hands out one update archive's entries from memory; extraction writes the file.
class MemoryArchive : public TftpArchive {
public:
    // The same file name once at the top and once in a subfolder, so that the link test can plant
    // both a linked file and a linked folder.
    QStringList entryNames(const QString&) override { return { "cal.bin", "sub/cal.bin" }; }
    bool extract(const QString&, const QString& name, const QString& folder) override
    {
        // The path is joined without a separator, so the folder must end with a slash. Opening
        // follows links, which is how an extraction through a planted folder link would show up
        // outside.
        QFile file(folder + name);
        return file.open(QIODevice::WriteOnly) && file.write(content(700)) == 700;
    }
};

// The server runs on a thread of its own, so that the test can block on clients.
class TFTPServerTest : public ::testing::Test {
protected:
    // Runs before the first server of each suite is made, so the application object and the time
    // scale are in place when its periods begin to matter.
    static void SetUpTestSuite()
    {
        ensureApplication();
        NetPeriods::setScale(0.2);
    }

    void SetUp() override
    {
        // Made without a parent, because moveToThread refuses an object that has one. The archive
        // can be set directly as the thread is not running yet; start has to run on the server's
        // thread, where its sockets are used.
        server = new TFTPServer;
        server->setArchive(&archive);
        server->moveToThread(&thread);
        thread.start();
        onServer([this] { ASSERT_TRUE(server->start(QHostAddress::AnyIPv6)); });
        folder = dir.path() + '/';
    }

    void TearDown() override
    {
        // The server is deleted while its event loop still runs. After quit() nobody would execute
        // the blocking call, and the test would hang.
        onServer([this] { delete server; });
        thread.quit();
        thread.wait();
    }

    // The work may capture locals by reference, since it has ended when this returns. Calling it
    // from the server's own thread would deadlock.
    template<typename Work>
    void onServer(Work work)
    {
        QMetaObject::invokeMethod(server, work, Qt::BlockingQueuedConnection);
    }

    // The file is closed, and so written out, when QFile goes out of scope; the server sees the
    // full content once this returns.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return folder + name;
    }

    // The file must exist by now. A test that expects a refusal calls setFiles itself, because a
    // refusal here counts as a failure.
    void choose(const QString& name, const QString& archivePath = {})
    {
        bool chosen = false;
        onServer([&] { chosen = server->setFiles(folder + name, folder, archivePath); });
        ASSERT_TRUE(chosen);
    }

    // Asked from the server instead of assuming 69, as it moves to another port when that one is
    // taken.
    quint16 port()
    {
        quint16 bound = 0;
        onServer([&] { bound = server->port(); });
        return bound;
    }

    // A client socket talking to the server.
    std::unique_ptr<QUdpSocket> client()
    {
        // Port 0 lets the system pick a free port, so clients open at the same time are different
        // peers to the server.
        auto socket = std::make_unique<QUdpSocket>();
        socket->bind(QHostAddress(QHostAddress::LocalHostIPv6), 0);
        return socket;
    }

    // Takes a datagram that is already queued without waiting; empty when none comes within the
    // time.
    static std::optional<QNetworkDatagram> receive(QUdpSocket& socket, int milliseconds = 10000)
    {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(milliseconds))
            return std::nullopt;
        return socket.receiveDatagram();
    }

    // The next datagram that is not a copy of the previous one from the same port: the
    // server resends a packet that no acknowledgement answered within its resend period,
    // which a loaded machine may let pass before the test acknowledges.
    static std::optional<QNetworkDatagram> receiveAfter(
        QUdpSocket& socket, const std::optional<QNetworkDatagram>& previous, int milliseconds = 10000)
    {
        std::optional<QNetworkDatagram> next = receive(socket, milliseconds);
        // An empty previous lets any datagram through, so loops can start with one. A copy from
        // another port is not skipped, because it would belong to another transfer. Each skipped
        // copy starts the wait anew.
        while (next && previous && next->data() == previous->data() && next->senderPort() == previous->senderPort())
            next = receive(socket, milliseconds);
        return next;
    }

    QTemporaryDir dir;
    // Path of dir with a slash at the end, so names can be appended directly.
    QString folder;
    QThread thread;
    // Created in SetUp and deleted on its own thread in TearDown.
    TFTPServer* server = nullptr;
    // The server is given its address, so it must outlive the server; TearDown sees to that.
    MemoryArchive archive;
};

// The parameter is the file size in bytes.
class RealClientTest : public TFTPServerTest, public ::testing::WithParamInterface<qint64> {
};

// tftp-hpa and curl fetch the file; 40 MiB takes more than 65536 blocks, so the block
// numbers wrap.
TEST_P(RealClientTest, FetchesTheFile)
{
    if (QStandardPaths::findExecutable("tftp").isEmpty() || QStandardPaths::findExecutable("curl").isEmpty())
        GTEST_SKIP() << "tftp-hpa or curl is not installed";
    QString name = QString("image-%1.bin").arg(GetParam());
    QByteArray bytes = content(GetParam());
    write(name, bytes);
    choose(name);
    QString viaTftp = folder + "tftp.out";
    QString viaCurl = folder + "curl.out";
    QProcess tftp;
    // The -c option comes last because tftp takes everything behind it as the command. Its exit
    // code is not looked at; the comparison of the files decides.
    tftp.start("tftp", { "-6", "-m", "octet", "::1", QString::number(port()), "-c", "get", name, viaTftp });
    ASSERT_TRUE(tftp.waitForFinished(120000));
    QProcess curl;
    // Without -g curl would read the brackets of the address as a pattern.
    curl.start("curl", { "-s", "-g", "-o", viaCurl, QString("tftp://[::1]:%1/%2").arg(port()).arg(name) });
    ASSERT_TRUE(curl.waitForFinished(120000));
    EXPECT_EQ(curl.exitCode(), 0);
    for (const QString& path : { viaTftp, viaCurl }) {
        SCOPED_TRACE(path.toStdString());
        QFile fetched(path);
        ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
        // Compared as a bool, so that a mismatch does not print up to 40 MiB.
        EXPECT_TRUE(fetched.readAll() == bytes);
    }
}

// Sizes around the 512-byte block: 0 is a single empty block, 511 one short block, 512 a full
// block and an empty one. 40 MiB is 81920 full blocks and an empty one, whose number 81921 wraps
// to 16385.
INSTANTIATE_TEST_SUITE_P(Sizes, RealClientTest, ::testing::Values(0, 511, 512, 1024, 1 << 20, 40 << 20));

// One bad request and the error code it must bring. The name becomes part of the test's name, so
// it may hold only letters and digits.
struct RefusedRequest {
    const char* name;
    quint16 opcode;
    QByteArray file;
    QByteArray mode;
    quint16 error;
};

class RefusedRequestTest : public TFTPServerTest, public ::testing::WithParamInterface<RefusedRequest> {
};

TEST_P(RefusedRequestTest, IsAnsweredWithItsError)
{
    write("main.bin", content(100));
    // This file exists but is not chosen, which shows that lying in the folder is not enough to be
    // served.
    write("other.bin", content(100));
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(GetParam().opcode, GetParam().file, GetParam().mode), QHostAddress::LocalHostIPv6,
        port());
    std::optional<QNetworkDatagram> answer = receive(*socket);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->data(), errorPacket(GetParam().error));
}

// A file that exists unchosen and one that is missing get the same code 2, so the answer does not
// tell them apart. "sub/../main.bin" is refused although it points back at the chosen file.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedRequestTest,
    ::testing::Values(RefusedRequest { "BinaryMode", 1, "main.bin", "binary", 5 },
        RefusedRequest { "ParentFolder", 1, "../main.bin", "octet", 2 },
        RefusedRequest { "ParentInside", 1, "sub/../main.bin", "octet", 2 },
        RefusedRequest { "AbsolutePath", 1, "/etc/passwd", "octet", 2 },
        RefusedRequest { "NotChosen", 1, "other.bin", "octet", 2 },
        RefusedRequest { "Missing", 1, "none.bin", "octet", 2 },
        RefusedRequest { "EmptyName", 1, "", "octet", 1 },
        RefusedRequest { "WriteRequest", 2, "main.bin", "octet", 2 },
        RefusedRequest { "UnknownOpcode", 9, "main.bin", "octet", 4 },
        RefusedRequest { "ErrorPacket", 5, "main.bin", "octet", 4 }),
    [](const ::testing::TestParamInfo<RefusedRequest>& info) { return std::string(info.param.name); });

TEST_F(TFTPServerTest, WriteRequestLeavesTheServedFileAlone)
{
    QByteArray original = content(100);
    write("main.bin", original);
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(2, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    // The answer shows that the server has dealt with the request; reading the file earlier would
    // prove nothing.
    ASSERT_TRUE(receive(*socket));
    QFile file(folder + "main.bin");
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), original);
}

// 1024 bytes fill blocks 1 and 2 exactly, so only an empty block 3, four header bytes long, tells
// the client that the file has ended.
TEST_F(TFTPServerTest, UpperCaseOctetIsServedInBlocksEndingWithAnEmptyOne)
{
    QByteArray bytes = content(1024);
    write("main.bin", bytes);
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(1, "main.bin", "OCTET"), QHostAddress::LocalHostIPv6, port());
    QByteArray received;
    std::optional<QNetworkDatagram> data;
    for (quint16 block = 1; block <= 3; ++block) {
        data = receiveAfter(*socket, data);
        ASSERT_TRUE(data);
        EXPECT_EQ(blockOf(data->data()), block);
        received += data->data().mid(4);
        socket->writeDatagram(ack(block), data->senderAddress(), static_cast<quint16>(data->senderPort()));
        if (block == 3) {
            EXPECT_EQ(data->data().size(), 4);
        }
    }
    EXPECT_EQ(received, bytes);
    // Copies of block 3 sent before its acknowledgement arrived are skipped; anything else would
    // be a fault.
    EXPECT_FALSE(receiveAfter(*socket, data, 300));
}

TEST_F(TFTPServerTest, DuplicateAcknowledgementResendsTheBlock)
{
    write("main.bin", content(2000));
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    std::optional<QNetworkDatagram> first = receive(*socket);
    ASSERT_TRUE(first);
    QHostAddress peer = first->senderAddress();
    auto peerPort = static_cast<quint16>(first->senderPort());
    socket->writeDatagram(ack(1), peer, peerPort);
    std::optional<QNetworkDatagram> second = receiveAfter(*socket, first);
    ASSERT_TRUE(second);
    socket->writeDatagram(ack(1), peer, peerPort);
    // Plain receive, since the expected packet is the very copy that receiveAfter would drop.
    std::optional<QNetworkDatagram> again = receive(*socket);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), second->data());
}

// One first sending and ten resends of block 1, which is never acknowledged; 600 bytes make it a
// full block with another one due.
TEST_F(TFTPServerTest, UnansweredBlockIsSentElevenTimes)
{
    write("main.bin", content(600));
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    int copies = 0;
    for (; copies < 11; ++copies) {
        std::optional<QNetworkDatagram> data = receive(*socket);
        ASSERT_TRUE(data) << copies;
        EXPECT_EQ(blockOf(data->data()), 1);
    }
    EXPECT_FALSE(receive(*socket, 1000)) << "no twelfth copy";
}

// Requests from ports that are closed at once: every transfer's resends fail, and the
// resend limit still ends it, with its socket and its file.
TEST_F(TFTPServerTest, TransfersToClosedPortsEndAfterTheResends)
{
    write("main.bin", content(600));
    choose("main.bin");
    // Counted after choose, so that what the idle server holds is included.
    int before = openDescriptors();
    for (int request = 0; request < 300; ++request) {
        auto socket = client();
        // The loop variable hides the function of the same name, hence the leading colons. The
        // socket closes at the end of each pass.
        socket->writeDatagram(::request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
        socket->waitForBytesWritten();
    }
    EXPECT_TRUE(waitUntil([&] { return openDescriptors() <= before; }, 30000))
        << openDescriptors() - before << " descriptors left";
}

// Acknowledgements of blocks not sent are ignored and a repeated one resends at most up
// to the send limit of the block: 200 of them bring no more than 11 copies.
TEST_F(TFTPServerTest, WrongAcknowledgementsBringAtMostTheSendLimit)
{
    write("main.bin", content(2000));
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    std::optional<QNetworkDatagram> first = receive(*socket);
    ASSERT_TRUE(first);
    QHostAddress peer = first->senderAddress();
    auto peerPort = static_cast<quint16>(first->senderPort());
    for (int index = 0; index < 200; ++index)
        socket->writeDatagram(ack(index % 2 == 0 ? 0 : 7), peer, peerPort);
    int copies = 1;
    // The count ends at 1500 ms of silence, which must be longer than the gap between two resends.
    while (receive(*socket, 1500))
        ++copies;
    EXPECT_LE(copies, 11);
}

// Links planted in the folder are neither served nor followed by extraction.
TEST_F(TFTPServerTest, PlantedLinksAreNotServed)
{
    QTemporaryDir outside;
    QFile secret(outside.path() + "/secret");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    write("main.bin", content(10));
    write("update.zip", "archive");
    // One link leads to a file and the other to a folder. Both stand before choose, so they are
    // there when the server looks at the folder.
    ASSERT_TRUE(QFile::link(outside.path() + "/secret", folder + "cal.bin"));
    ASSERT_TRUE(QFile::link(outside.path(), folder + "sub"));
    choose("main.bin", folder + "update.zip");
    for (const char* name : { "cal.bin", "sub/cal.bin" }) {
        SCOPED_TRACE(name);
        auto socket = client();
        socket->writeDatagram(request(1, name, "octet"), QHostAddress::LocalHostIPv6, port());
        std::optional<QNetworkDatagram> answer = receive(*socket);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data(), errorPacket(2));
    }
    EXPECT_FALSE(QFile::exists(outside.path() + "/cal.bin")) << "extracted through the folder link";
    EXPECT_TRUE(QFile::exists(outside.path() + "/secret"));
}

TEST_F(TFTPServerTest, SecondRequestFromTheSamePortIsIgnored)
{
    write("main.bin", content(600));
    choose("main.bin");
    auto socket = client();
    socket->writeDatagram(request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    std::optional<QNetworkDatagram> first = receive(*socket);
    ASSERT_TRUE(first);
    // Sent before block 1 is acknowledged, while the first transfer is still open. A second
    // transfer would show as block 1 from another port, which receiveAfter does not skip.
    socket->writeDatagram(request(1, "main.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    socket->writeDatagram(ack(1), first->senderAddress(), static_cast<quint16>(first->senderPort()));
    std::optional<QNetworkDatagram> next = receiveAfter(*socket, first);
    ASSERT_TRUE(next);
    EXPECT_EQ(blockOf(next->data()), 2);
    EXPECT_EQ(next->senderPort(), first->senderPort());
}

// cal.bin is not in the folder beforehand, so its 700 bytes, sent as 512 and 188, can only come
// from the archive.
TEST_F(TFTPServerTest, ArchiveEntryIsExtractedSentAndDeleted)
{
    write("main.bin", content(10));
    write("update.zip", "archive");
    choose("main.bin", folder + "update.zip");
    auto socket = client();
    socket->writeDatagram(request(1, "cal.bin", "octet"), QHostAddress::LocalHostIPv6, port());
    QByteArray received;
    std::optional<QNetworkDatagram> data;
    for (quint16 block = 1; block <= 2; ++block) {
        data = receiveAfter(*socket, data);
        ASSERT_TRUE(data);
        received += data->data().mid(4);
        socket->writeDatagram(ack(block), data->senderAddress(), static_cast<quint16>(data->senderPort()));
    }
    EXPECT_EQ(received, content(700));
    // The file is removed on the server's thread some time after the last acknowledgement, so the
    // test has to wait.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(folder + "cal.bin"); }));
}

TEST_F(TFTPServerTest, MissingMainFileIsRefusedAndPort69InUseMovesTheServer)
{
    bool chosen = true;
    onServer([&] { chosen = server->setFiles(folder + "none.bin", folder, {}); });
    EXPECT_FALSE(chosen);
    QUdpSocket holder;
    quint16 first = port();
    // Port 69 must be taken before the second server starts: either the fixture's server holds it
    // already or this socket takes it.
    if (first != 69 && !holder.bind(QHostAddress(QHostAddress::AnyIPv6), 69))
        GTEST_SKIP() << "port 69 cannot be bound here";
    // Lives on the test's thread, so it is called directly and not through onServer.
    TFTPServer second;
    ASSERT_TRUE(second.start(QHostAddress::AnyIPv6));
    EXPECT_GE(second.port(), 50111);
    EXPECT_LE(second.port(), 60999);
    second.stop();
    EXPECT_FALSE(second.isRunning());
}

} // namespace
