#pragma once

#include "crewlink/net/Senders.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

class QUdpSocket;

namespace crewlink {

class Opcode;
class Sender;
class TftpArchive;

// The TFTP server that units fetch firmware and calibration files from. It serves
// only the file chosen for the update and the names the update archive lists, as
// regular files reached through no symbolic link in its folder, reads only, in 512-byte
// blocks, and sends an unanswered packet up to 11 times in all, whatever the peer
// acknowledges meanwhile. An error packet, the peer's or its own, ends a transfer.
class TFTPServer : public QObject {
    Q_OBJECT

public:
    explicit TFTPServer(QObject* parent = nullptr);
    ~TFTPServer() override;

    // Binds port 69, else the first free port of 50111 to 60999. True when bound.
    bool start(const QHostAddress& address);
    // False, changing nothing, when the main file does not exist.
    bool setFiles(const QString& mainFile, const QString& folder, const QString& archivePath);
    // Drops every transfer and closes the socket.
    void stop();

    quint16 port() const { return m_port; }
    bool isRunning() const { return m_socket != nullptr; }
    // The reader of update archives; none until one is installed.
    void setArchive(TftpArchive* archive) { m_archive = archive; }

    // Acts on a packet that arrived at the server's port: a peer without a transfer gets
    // one when the packet is a request that can be served, else the error.
    void receive(const QByteArray& packet, const QHostAddress& peer, quint16 peerPort);
    // The running transfer of the peer; null when there is none.
    Sender* transfer(const QHostAddress& peer, quint16 peerPort) const;

    void removeSender(Sender* sender);
    int dispatch(const QByteArray& packet, Sender* sender);
    bool extractFile(const QString& name);
    bool isServed(const QString& name) const { return m_servedNames.contains(name); }
    const QString& servedFolder() const { return m_folder; }

private slots:
    void readPendingDatagrams();

private:
    quint16 m_port { 0 };
    QUdpSocket* m_socket { nullptr };
    std::map<quint16, Opcode*> m_opcodes;
    Senders m_senders;
    QString m_folder;
    QString m_archivePath;
    QSet<QString> m_servedNames;
    TftpArchive* m_archive { nullptr };
};

} // namespace crewlink
