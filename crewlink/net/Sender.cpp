/*
 * Runs one TFTP transfer, driven by two signals: a datagram on the socket and the resend timer. An
 * arriving packet goes through receive() to the server's dispatch, which gets this Sender along
 * with it. send() keeps a copy of the packet so that resend() can repeat it. A peer's error
 * packet, a nonzero dispatch result and an exhausted send limit all lead to endTransfer(), which
 * closes the file before the server is told to remove the Sender.
 */
#include "crewlink/net/Sender.h"

#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/TFTPServer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>
#include <QtEndian>

namespace crewlink {

namespace {

constexpr int kBlockSize = 512;
constexpr int kSendLimit = 11; // the first send and ten resends
constexpr quint16 kOpcodeError = 5;

// Only a whole ".." part counts, with either slash as separator: "maps/../x" is caught, "a..b/x"
// is not.
bool leavesFolder(const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.startsWith('/'))
        return true;
    const QStringList parts = name.split(QRegularExpression("[/\\\\]"));
    return parts.contains(QStringLiteral(".."));
}

// True when no part of the name below the folder is a symbolic link; parts that do not
// exist yet are no links.
bool reachedWithoutLinks(const QString& folder, const QString& name)
{
    QString path = folder; // ends with '/'
    for (const QString& part : name.split('/', Qt::SkipEmptyParts)) {
        path += part;
        if (QFileInfo(path).isSymLink())
            return false;
        path += '/';
    }
    return true;
}

bool isPlainFile(const QString& folder, const QString& name)
{
    return reachedWithoutLinks(folder, name) && QFileInfo(folder + name).isFile();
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
    m_lastPacket = packet;
    m_sendCount = 0;
    return transmit();
}

bool Sender::transmit()
{
    ++m_sendCount;
    m_resendTimer.start(NetPeriods::ms(NetPeriod::TftpResend));
    return m_socket->write(m_lastPacket) == m_lastPacket.size();
}

bool Sender::sendError(int code)
{
    // Two bytes of opcode, two of code, then zeros: code 1 gives 00 05 00 01 00 00. m_lastPacket
    // stays as it was.
    QByteArray packet(6, '\0');
    qToBigEndian<quint16>(kOpcodeError, packet.data());
    qToBigEndian<quint16>(static_cast<quint16>(code), packet.data() + 2);
    return m_socket->write(packet) == packet.size();
}

bool Sender::openFile(const QString& name, QIODevice::OpenMode mode)
{
    closeFile();
    const QString& folder = m_server->servedFolder();
    if (leavesFolder(name) || !m_server->isServed(name) || !reachedWithoutLinks(folder, name))
        return false;
    m_file.setFileName(folder + name);
    // m_extracted marks a copy that did not exist before, so closeFile() deletes that copy but
    // leaves a file that was already there.
    if (!QFileInfo::exists(m_file.fileName()))
        m_extracted = m_server->extractFile(name);
    // Checked again because extraction may have created the path since the first check.
    if (!isPlainFile(folder, name)) {
        closeFile();
        return false;
    }
    return m_file.open(mode);
}

bool Sender::readBlock(QByteArray& data)
{
    data.resize(kBlockSize);
    qint64 count = m_file.read(data.data(), kBlockSize);
    data.resize(count < 0 ? 0 : static_cast<int>(count));
    // A 1024-byte file gives two full blocks and then an empty one, which closes it and still
    // returns true; only a read error returns false.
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
        // After false the Sender awaits deletion, so the remaining datagrams are left unread.
        if (!receive(m_socket->receiveDatagram().data()))
            return;
    }
}

bool Sender::receive(const QByteArray& packet)
{
    // The peer's error, or ours, ends the transfer.
    if (packet.size() >= 2 && qFromBigEndian<quint16>(packet.constData()) == kOpcodeError) {
        endTransfer();
        return false;
    }
    if (int error = m_server->dispatch(packet, this)) {
        sendError(error);
        endTransfer();
        return false;
    }
    return true;
}

void Sender::resend()
{
    if (m_lastPacket.isEmpty())
        return;
    // The first send counts as 1, so the timeout that finds the count at 11 ends the transfer.
    if (m_sendCount < kSendLimit) {
        transmit();
        return;
    }
    endTransfer();
}

void Sender::endTransfer()
{
    m_resendTimer.stop();
    closeFile();
    m_server->removeSender(this);
}

} // namespace crewlink
