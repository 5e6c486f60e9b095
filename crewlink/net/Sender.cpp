#include "crewlink/net/Sender.h"

#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/TFTPServer.h"

#include <QDir>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>
#include <QtEndian>

namespace crewlink {

namespace {

constexpr int kBlockSize = 512;
constexpr int kSendLimit = 11; // the first send and ten resends

bool leavesFolder(const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.startsWith('/'))
        return true;
    const QStringList parts = name.split(QRegularExpression("[/\\\\]"));
    return parts.contains(QStringLiteral(".."));
}

} // namespace

Sender::Sender(TFTPServer* server, const QHostAddress& peer, quint16 port)
    : QObject(server)
    , m_server(server)
    , m_socket(new QUdpSocket(this))
    , m_peer(peer)
    , m_peerPort(port)
{
    m_resendTimer.setSingleShot(true);
    connect(m_socket, &QUdpSocket::readyRead, this, &Sender::readPendingDatagrams);
    connect(&m_resendTimer, &QTimer::timeout, this, &Sender::resend);
}

Sender::~Sender()
{
    m_resendTimer.stop();
    closeFile();
}

bool Sender::connectToPeer()
{
    m_socket->connectToHost(m_peer, m_peerPort, QIODevice::ReadWrite);
    return m_socket->waitForConnected(30000);
}

bool Sender::send(const QByteArray& packet)
{
    if (m_socket->write(packet) != packet.size())
        return false;
    m_lastPacket = packet;
    m_resendTimer.start(NetPeriods::ms(NetPeriod::TftpResend));
    return true;
}

bool Sender::sendError(int code)
{
    QByteArray packet(6, '\0');
    qToBigEndian<quint16>(5, packet.data());
    qToBigEndian<quint16>(static_cast<quint16>(code), packet.data() + 2);
    return send(packet);
}

bool Sender::openFile(const QString& name, QIODevice::OpenMode mode)
{
    closeFile();
    if (leavesFolder(name) || !m_server->isServed(name))
        return false;
    m_file.setFileName(m_server->servedFolder() + name);
    if (!m_file.exists())
        m_extracted = m_server->extractFile(name);
    return m_file.open(mode);
}

bool Sender::readBlock(QByteArray& data)
{
    data.resize(kBlockSize);
    qint64 count = m_file.read(data.data(), kBlockSize);
    data.resize(count < 0 ? 0 : static_cast<int>(count));
    if (count < kBlockSize)
        closeFile();
    return count >= 0;
}

void Sender::closeFile()
{
    m_file.close();
    if (m_extracted)
        m_file.remove();
    m_extracted = false;
}

void Sender::readPendingDatagrams()
{
    while (m_socket->hasPendingDatagrams()) {
        m_resendTimer.stop();
        m_resendCount = 0;
        QByteArray packet = m_socket->receiveDatagram().data();
        if (int error = m_server->dispatch(packet, this))
            sendError(error);
    }
}

void Sender::resend()
{
    m_resendTimer.stop();
    if (m_lastPacket.isEmpty())
        return;
    if (++m_resendCount < kSendLimit) {
        send(m_lastPacket);
        return;
    }
    m_server->removeSender(this);
}

} // namespace crewlink
