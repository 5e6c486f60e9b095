// The simulated peers on a veth pair in a network namespace of the test's own: their
// presence datagrams, and sessions over link-local addresses with a zone.
#include "crewlink/net/KWSession.h"
#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/tests/FakeDocument.h"
#include "crewlink/net/tests/SimPeer.h"
#include "crewlink/net/tests/TestSupport.h"
#include "crewlink/net/tests/VethNamespace.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace crewlink;
using namespace crewlink::test;

namespace {

constexpr quint64 kUnitId = 0x0011223344550030ull;
constexpr quint64 kDawId = 0x00aabbccddee0003ull;
constexpr quint64 kOwnId = 0x00112233aabb0000ull;

quint16 u16(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

quint64 u64(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint64>(bytes.constData() + offset);
}

class SimPresenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureApplication();
        NetPeriods::setScale(0.2);
    }

    void SetUp() override
    {
        if (!enterVethNamespace())
            GTEST_SKIP() << "network namespaces are not permitted here";
        ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::AnyIPv6), 50000,
            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        ASSERT_TRUE(listener.joinMulticastGroup(QHostAddress("ff02::1"), QNetworkInterface::interfaceFromName("cl1")));
        hostname = linkLocalAddress("cl0");
        document.addMember(kUnitId, { 64, 48, 0, 2, hostname, {} });
        document.addMember(kDawId, { 0, 3, 0, 1, hostname, {} });
    }

    // The next presence datagram of that model that satisfies the condition.
    QByteArray presenceOf(quint16 modelId, const std::function<bool(const QByteArray&)>& condition)
    {
        QByteArray found;
        waitUntil([&] {
            while (listener.hasPendingDatagrams()) {
                QByteArray datagram = listener.receiveDatagram().data();
                if (datagram.size() >= 160 && u16(datagram, 20) == modelId && condition(datagram))
                    found = datagram;
            }
            return !found.isEmpty();
        });
        return found;
    }

    std::unique_ptr<KWSession> openOverLinkLocal(quint64 id, quint16 modelId, quint16 port)
    {
        auto session = std::make_unique<KWSession>(&document, id, modelId, 256, KWSession::Management);
        EXPECT_TRUE(session->openSession(hostname.toLatin1(), port, KWSession::ManagementSession, interfaceIndex("cl1")));
        return session;
    }

    QUdpSocket listener;
    QString hostname;
    FakeDocument document;
};

TEST_F(SimPresenceTest, UnitShowsItsWorkgroupAndOpenSessionInPresence)
{
    SimPeer unit;
    ASSERT_TRUE(unit.start(SIM_UNIT, { "--interface", "cl0", "--interval", "100", "--name", "Fader 1" }));
    QByteArray first = presenceOf(48, [](const QByteArray&) { return true; });
    ASSERT_EQ(first.size(), 160);
    EXPECT_EQ(first.left(4), "VKWP");
    EXPECT_EQ(u64(first, 36), kUnitId);
    EXPECT_EQ(u64(first, 44), 0u);
    EXPECT_EQ(u16(first, 132) & 7, 0);
    EXPECT_EQ(u16(first, 134), unit.port());
    EXPECT_EQ(first.mid(68, 14), QByteArray("F\0a\0d\0e\0r\0 \0"
                                            "1\0",
                                     14));

    auto session = openOverLinkLocal(kUnitId, 48, unit.port());
    ASSERT_TRUE(document.waitForCall("sendSerialSetup 40"));
    QByteArray owned = presenceOf(48, [](const QByteArray& datagram) { return u64(datagram, 44) == kOwnId; });
    ASSERT_FALSE(owned.isEmpty());
    EXPECT_EQ(u16(owned, 132) & 7, 3);
}

TEST_F(SimPresenceTest, DawHostListsTheUnitThatJoinedIt)
{
    SimPeer unit;
    SimPeer host;
    ASSERT_TRUE(unit.start(SIM_UNIT, { "--interface", "cl0", "--interval", "100" }));
    ASSERT_TRUE(host.start(SIM_DAWHOST, { "--interface", "cl0", "--interval", "100" }));
    QByteArray announced = presenceOf(3, [](const QByteArray&) { return true; });
    ASSERT_EQ(announced.size(), 160);
    EXPECT_EQ(u16(announced, 134), host.port());

    auto unitSession = openOverLinkLocal(kUnitId, 48, unit.port());
    ASSERT_TRUE(document.waitForCall("sendSerialSetup 40"));
    document.setSession(kUnitId, unitSession.get());
    document.followed = kDawId;
    auto hostSession = openOverLinkLocal(kDawId, 3, host.port());
    ASSERT_TRUE(document.waitForCall("sendSerialSetup 0"));
    EXPECT_TRUE(hostSession->sendRemoteControlSessionReq(kOwnId, kUnitId, 64, 0, 1));
    ASSERT_TRUE(host.waitForLine("join remote 0011223344550030 2"));

    QByteArray linked = presenceOf(3, [](const QByteArray& datagram) {
        return datagram.size() == 172 && (u16(datagram, 156) & 7) == 3;
    });
    ASSERT_EQ(linked.size(), 172);
    EXPECT_EQ(u64(linked, 44), kOwnId);
    EXPECT_EQ(static_cast<quint8>(linked[152]), 1);
    EXPECT_EQ(u16(linked, 158), 64);
    EXPECT_EQ(u64(linked, 160), kUnitId);
    EXPECT_EQ(static_cast<quint8>(linked[168]), 0);
    document.setSession(kUnitId, nullptr);
}

} // namespace
