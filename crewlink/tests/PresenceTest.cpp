/*
 * Tests the presence decoder on datagrams built in memory, then the listener thread on real ones
 * sent over a veth pair. The parser tests go through decode(), which can report a shorter length
 * than the buffer really has. The listener test collects records in a RecordingReceiver, which the
 * listener thread fills while the test thread waits in take().
 */
#include "NetNamespace.h"
#include "PresenceDatagram.h"

#include "model/NetworkInterfaceList.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceReceiver.h"

#include <QNetworkInterface>
#include <QThread>
#include <QUdpSocket>

#include <mutex>
#include <net/if.h>

namespace {

const quint8 Sender[16] = { 0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x11, 0x22, 0xff, 0xfe, 0x33, 0x44, 0x55 };

// A negative length means the whole array. A shorter one leaves the real bytes in place behind it,
// so a decoder that reads too far produces visibly wrong values. The 7 is the scope id expected
// back in the record.
PresenceRecord decode(const QByteArray& bytes, int length = -1)
{
    return Heartbeat::decode(reinterpret_cast<const quint8*>(bytes.constData()), length < 0 ? bytes.size() : length, Sender, 7);
}

}

TEST(PresenceParser, ReadsTheFixedFields)
{
    PresenceDatagram datagram;
    datagram.workgroupId = 0x0000aabbccddeeff;
    datagram.state = 0x8003;
    const PresenceRecord record = decode(datagram.bytes());
    EXPECT_EQ(record.modelId, 48);
    EXPECT_EQ(record.protocolVersion, 0x0102);
    EXPECT_EQ(record.protocolWord, 0x0304);
    EXPECT_EQ(record.version, 0x01020304u);
    EXPECT_EQ(record.deviceId, 0x0211223344550030u);
    // The MAC address is the upper 48 bits of the device id: 0x0211223344550030 without its last
    // 0030.
    EXPECT_EQ(record.macAddress, 0x021122334455u);
    EXPECT_EQ(record.workgroupId, 0x0000aabbccddeeffu);
    EXPECT_EQ(record.stateFlags, 0x8003);
    EXPECT_EQ(record.tcpPort, 51000);
    EXPECT_EQ(record.deviceName, QStringLiteral("Fader"));
    EXPECT_EQ(record.hostname, QStringLiteral("fe80:0000:0000:0000:0211:22ff:fe33:4455"));
    EXPECT_EQ(record.scopeId, 7u);
}

TEST(PresenceParser, ListsFollowTheReceivedLength)
{
    const TestEntry a { 3, 1, 0x1111 }, b { 2, 0, 0x2222 }, c { 1, 0, 0x3333 };
    // These two ids end in 0x0080. Monitor entries like them are expected in the matrix fields of
    // the record and not in its monitor list.
    const TestEntry matrix1 { 3, 0, 0xabc0080 }, matrix2 { 1, 0, 0xdef0080 };
    struct Case {
        const char* what;
        std::vector<TestEntry> remote, monitor;
        // -1 keeps the true count in the datagram, and -1 as length passes all of its bytes.
        int countByte;
        int length;
        size_t remoteTaken, monitorTaken;
        quint64 matrixId;
        quint16 matrixState;
    } cases[] = {
        { "152 bytes", { a }, { b }, -1, 152, 0, 0, 0, 0 },
        { "168 bytes, A = 1", { a }, { b }, -1, 168, 1, 0, 0, 0 },
        { "168 bytes, A = 3", { a, b, c }, {}, -1, 168, 1, 0, 0, 0 },
        { "whole, A = 3, B = 1", { a, b, c }, { a }, -1, -1, 3, 1, 0, 0 },
        { "count beyond the data", { a }, {}, 9, -1, 1, 0, 0, 0 },
        { "matrix entries, later wins", {}, { a, matrix1, b, matrix2 }, -1, -1, 0, 2, 0xdef0080, 1 },
        { "one matrix entry", { a }, { matrix1 }, -1, -1, 1, 0, 0xabc0080, 3 },
        { "empty lists", {}, {}, -1, -1, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        PresenceDatagram datagram;
        datagram.remote = c.remote;
        datagram.monitor = c.monitor;
        datagram.remoteCountByte = c.countByte;
        const PresenceRecord record = decode(datagram.bytes(), c.length);
        EXPECT_EQ(record.remoteList.size(), c.remoteTaken) << c.what;
        EXPECT_EQ(record.monitorList.size(), c.monitorTaken) << c.what;
        EXPECT_EQ(record.matrixEntryId, c.matrixId) << c.what;
        EXPECT_EQ(record.matrixEntryState, c.matrixState) << c.what;
    }
    PresenceDatagram datagram;
    datagram.remote = { a, b };
    datagram.monitor = { c };
    const PresenceRecord record = decode(datagram.bytes());
    ASSERT_EQ(record.remoteList.size(), 2u);
    EXPECT_EQ(record.remoteList[1].peerId, 0x2222u);
    EXPECT_EQ(record.remoteList[0].word2, 1);
    EXPECT_EQ(record.monitorList[0].state, 1);
}

TEST(PresenceParser, NamesAndShortDatagrams)
{
    PresenceDatagram datagram;
    // 32 characters fill the name field completely, leaving no terminating zero for the decoder to
    // rely on. The X bytes fill the 16 bytes right before the field and must not show up in the
    // name.
    datagram.name = QString(32, QChar(0x00e9));
    QByteArray bytes = datagram.bytes();
    bytes.replace(52, 16, QByteArray(16, 'X'));
    EXPECT_EQ(decode(bytes).deviceName, datagram.name);

    // Everything past the received length reads as zero.
    const PresenceRecord cut = decode(datagram.bytes(), 40);
    // The device id starts at byte 36, so 40 received bytes contain only its first four, 02112233.
    EXPECT_EQ(cut.deviceId, 0x0211223300000000u);
    EXPECT_EQ(cut.deviceName, QString());
    EXPECT_EQ(cut.modelId, 48);
    const PresenceRecord empty = decode(QByteArray(), 0);
    EXPECT_EQ(empty.modelId, 0);
    EXPECT_TRUE(empty.remoteList.empty());
}

namespace {

// A document stand-in that collects the records the listener delivers.
class RecordingReceiver final : public PresenceReceiver {
public:
    bool onPresence(const PresenceRecord& record) override
    {
        // Runs on the listener thread while the test thread reads the same vector, so both sides
        // take the lock.
        std::lock_guard locker(lock);
        records.push_back(record);
        return true;
    }
    const NetworkInterfaceList& interfaceList() const override { return interfaces; }

    // Returns a copy of everything recorded, even when the wait timed out or more than count
    // arrived; callers have to check the size themselves. The second lock is taken after the wait
    // because the condition locks the same non-recursive mutex.
    std::vector<PresenceRecord> take(size_t count)
    {
        eventually([&] {
            std::lock_guard locker(lock);
            return records.size() >= count;
        });
        std::lock_guard locker(lock);
        return records;
    }

    NetworkInterfaceList interfaces;
    std::mutex lock;
    std::vector<PresenceRecord> records;
};

void sendFrom(const char* adapter, const QByteArray& bytes)
{
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress(QHostAddress::AnyIPv6), 0));
    socket.setMulticastInterface(QNetworkInterface::interfaceFromName(QString::fromLatin1(adapter)));
    // Without this the sending interface would hear its own multicast as well, and the listener
    // would record extra datagrams.
    socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    QHostAddress allNodes(QStringLiteral("ff02::1"));
    // ff02::1 exists on each link, so the address needs the interface as its scope.
    allNodes.setScopeId(QString::fromLatin1(adapter));
    ASSERT_EQ(socket.writeDatagram(bytes, allNodes, Heartbeat::PresencePort), bytes.size());
}

}

TEST(PresenceListener, ReceivesDatagramsOnEveryInterface)
{
    RUN_IN_NET_NAMESPACE();
    ASSERT_TRUE(makeVethPair());
    RecordingReceiver receiver;
    ASSERT_TRUE(eventually(
        [&] { return receiver.interfaces.interfaceListRefresh() && receiver.interfaces.interfaceListCount() >= 2; }));
    // Exactly two: the loopback interface is up as well but is not listed.
    ASSERT_EQ(receiver.interfaces.interfaceListCount(), 2);
    // Declared after the receiver, so an early return from a failed assertion also destroys the
    // heartbeat before the receiver it points to.
    auto heartbeat = std::make_unique<Heartbeat>(&receiver);
    // A datagram before the listener's socket is bound would be lost.
    ASSERT_TRUE(eventually([] { return udp6PortBound(Heartbeat::PresencePort); }));

    PresenceDatagram fader;
    fader.remote = { { 3, 0, 0x99 } };
    QByteArray vmdp = fader.bytes();
    vmdp.replace(0, 4, "VMDP");
    QByteArray other = fader.bytes();
    other.replace(0, 4, "VRCP");
    // The three datagrams that must be ignored go first. If one were accepted, it would take the
    // place of records[0] or raise the count.
    sendFrom("v1", QByteArray());
    sendFrom("v1", QByteArray("VKWP"));
    sendFrom("v1", other);
    sendFrom("v1", fader.bytes());
    sendFrom("v0", vmdp);

    const auto records = receiver.take(2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].scopeId, if_nametoindex("v0"));
    // A datagram sent from v1 arrives on v0. The sender's link-local address is formed from the
    // MAC 02:11:22:33:44:66 with one bit of the first byte inverted, hence 0011 instead of 0211.
    EXPECT_EQ(records[0].hostname, QStringLiteral("fe80:0000:0000:0000:0011:22ff:fe33:4466"));
    EXPECT_EQ(records[0].remoteList.size(), 1u);
    EXPECT_EQ(records[1].scopeId, if_nametoindex("v1"));
    EXPECT_EQ(records[1].hostname, QStringLiteral("fe80:0000:0000:0000:0011:22ff:fe33:4455"));

    heartbeat.reset(); // stops and joins the listener thread
    sendFrom("v1", fader.bytes());
    // Allows time for a stray delivery; the count must still be 2 afterwards.
    QThread::msleep(200);
    std::lock_guard locker(receiver.lock);
    EXPECT_EQ(receiver.records.size(), 2u);
}
