/*
 * Accepts first packets on the server's UDP port and starts a transfer for a peer whose request is
 * accepted. A packet goes from the socket through receive to dispatch, which picks the handler by
 * the opcode in the first two bytes; a return of 0 means accepted, and another value is sent back
 * as the error code. Install the archive reader before calling setFiles, because the archive's
 * names are read only there.
 */
#include "crewlink/net/TFTPServer.h"

#include "crewlink/net/OpcodeAck.h"
#include "crewlink/net/OpcodeData.h"
#include "crewlink/net/OpcodeReadReq.h"
#include "crewlink/net/OpcodeWriteReq.h"
#include "crewlink/net/Sender.h"
#include "crewlink/net/TftpArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace crewlink {

namespace {

constexpr quint16 kFirstFallbackPort = 50111;
constexpr quint16 kLastFallbackPort = 60999;

} // namespace

TFTPServer::TFTPServer(QObject* parent)
    : QObject(parent)
{
    m_opcodes[1] = new OpcodeReadReq(this);
    m_opcodes[2] = new OpcodeWriteReq(this);
    m_opcodes[3] = new OpcodeData(this);
    m_opcodes[4] = new OpcodeAck(this);
}

TFTPServer::~TFTPServer() = default;

bool TFTPServer::start(const QHostAddress& address)
{
    if (m_socket)
        return true;
    auto* socket = new QUdpSocket(this);
    bool bound = socket->bind(address, 69);
    // Runs only when port 69 could not be bound, as on systems that reserve low ports for
    // privileged processes.
    for (quint32 port = kFirstFallbackPort; !bound && port <= kLastFallbackPort; ++port)
        bound = socket->bind(address, static_cast<quint16>(port));
    if (!bound) {
        delete socket;
        return false;
    }
    m_socket = socket;
    connect(m_socket, &QUdpSocket::readyRead, this, &TFTPServer::readPendingDatagrams);
    m_port = m_socket->localPort();
    return true;
}

bool TFTPServer::setFiles(const QString& mainFile, const QString& folder, const QString& archivePath)
{
    if (!QFileInfo::exists(mainFile))
        return false;
    m_folder = folder.endsWith('/') ? folder : folder + '/';
    m_archivePath = archivePath;
    m_servedNames.clear();
    // With the folder /fw/, /fw/a.bin becomes a.bin and is served, while /other/a.bin becomes
    // ../other/a.bin and is left out; the call still returns true.
    QString mainName = QDir(m_folder).relativeFilePath(mainFile);
    if (!mainName.startsWith(QLatin1String("..")))
        m_servedNames.insert(mainName);
    if (m_archive && !m_archivePath.isEmpty()) {
        for (const QString& name : m_archive->entryNames(m_archivePath))
            m_servedNames.insert(name);
    }
    return true;
}

void TFTPServer::stop()
{
    m_senders.clear();
    delete m_socket;
    m_socket = nullptr;
}

void TFTPServer::removeSender(Sender* sender)
{
    m_senders.remove(sender);
}

int TFTPServer::dispatch(const QByteArray& packet, Sender* sender)
{
    if (packet.size() < 2)
        return 4;
    // Big-endian as TFTP sends it: the bytes 00 01 select entry 1, and the handler gets the packet
    // without them.
    auto handler = m_opcodes.find(qFromBigEndian<quint16>(packet.constData()));
    if (handler == m_opcodes.end())
        return 4;
    return handler->second->handle(packet.mid(2), sender);
}

bool TFTPServer::extractFile(const QString& name)
{
    if (m_archivePath.isEmpty() || !m_archive)
        return false;
    return m_archive->extract(m_archivePath, name, m_folder);
}

void TFTPServer::readPendingDatagrams()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        receive(datagram.data(), datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    }
}

void TFTPServer::receive(const QByteArray& packet, const QHostAddress& peer, quint16 peerPort)
{
    // A further packet from a peer that already has a transfer is dropped without an answer.
    if (m_senders.find(peer, peerPort))
        return;
    // The sender belongs to this method until it is inserted, so both failure paths delete it.
    auto* sender = new Sender(this, peer, peerPort);
    if (!sender->connectToPeer()) {
        delete sender;
        return;
    }
    if (int error = dispatch(packet, sender)) {
        sender->sendError(error);
        delete sender;
        return;
    }
    m_senders.insert(sender);
}

Sender* TFTPServer::transfer(const QHostAddress& peer, quint16 peerPort) const
{
    return m_senders.find(peer, peerPort);
}

} // namespace crewlink
