/*
 * Receives presence datagrams on a thread of its own and passes those with a known magic to the
 * Heartbeat, which decodes them. run() creates the socket itself, so the socket belongs to the
 * receiving thread, then joins the multicast groups once and loops until requestStop() sets the
 * flag. The flag is read between waits, so a quiet network delays the end by up to WaitMs.
 */
#include "presence/UDPThread.h"

#include "model/NetworkInterfaceList.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceReceiver.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <cstring>

namespace {

constexpr int WaitMs = 1000;
constexpr int PauseAfterDatagramMs = 10;

bool isPresenceMagic(const QByteArray& data)
{
    // The size test comes first so that memcmp stays inside the data; a bare four-byte magic is
    // rejected too.
    return data.size() > 4 && (std::memcmp(data.constData(), "VKWP", 4) == 0 || std::memcmp(data.constData(), "VMDP", 4) == 0);
}

std::vector<QNetworkInterface> joinAllNodes(QUdpSocket& socket, const NetworkInterfaceList& interfaces)
{
    const QHostAddress allNodes(QStringLiteral("ff02::1"));
    std::vector<QNetworkInterface> joined;
    for (int i = 0; i < interfaces.interfaceListCount(); ++i) {
        NetworkInterfaceEntry entry;
        if (!interfaces.interfaceListAt(i, entry))
            continue;
        const QNetworkInterface adapter = QNetworkInterface::interfaceFromIndex(int(entry.scopeId));
        // Adapters that are gone or refuse the join are left out, so the loop at the end of run()
        // leaves just the groups that were joined.
        if (adapter.isValid() && socket.joinMulticastGroup(allNodes, adapter))
            joined.push_back(adapter);
    }
    return joined;
}

}

UDPThread::UDPThread(Heartbeat* heartbeat)
    : m_heartbeat(heartbeat)
{
}

void UDPThread::run()
{
    QUdpSocket socket;
    // Sharing the address lets other sockets bind the presence port as well. If the bind fails,
    // the thread ends here.
    if (!socket.bind(QHostAddress::AnyIPv6, Heartbeat::PresencePort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return;
    const auto joined = joinAllNodes(socket, m_heartbeat->document()->interfaceList());

    while (!m_stop) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(WaitMs)) {
            // A failed wait other than the time-out must not turn the loop into a spin.
            if (socket.error() != QAbstractSocket::SocketTimeoutError)
                msleep(PauseAfterDatagramMs);
            continue;
        }
        const QNetworkDatagram datagram = socket.receiveDatagram(Heartbeat::MaxDatagram);
        const QByteArray data = datagram.data();
        if (isPresenceMagic(data)) {
            const QHostAddress sender = datagram.senderAddress();
            const Q_IPV6ADDR address = sender.toIPv6Address();
            // A sender without a known interface name gives index 0.
            const int scope = QNetworkInterface::interfaceIndexFromName(sender.scopeId());
            m_heartbeat->parsePresence(reinterpret_cast<const quint8*>(data.constData()), data.size(), address.c, quint32(scope));
        }
        msleep(PauseAfterDatagramMs);
    }

    for (const QNetworkInterface& adapter : joined)
        socket.leaveMulticastGroup(QHostAddress(QStringLiteral("ff02::1")), adapter);
}
