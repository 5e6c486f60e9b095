#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

class QUdpSocket;

namespace crewlink {

class TFTPServer;

// One transfer with one peer: its own socket connected to the peer, the file being
// sent, the last packet and the timer that sends it again.
class Sender : public QObject {
    Q_OBJECT

public:
    Sender(TFTPServer* server, const QHostAddress& peer, quint16 port);
    ~Sender() override;

    bool connectToPeer();
    TFTPServer* server() const { return m_server; }
    const QHostAddress& peerAddress() const { return m_peer; }
    quint16 peerPort() const { return m_peerPort; }

    // Makes the packet the last packet and writes it; false when not all of it went out.
    // Either way the resend timer runs, so that a peer that is gone still sees the send
    // limit end the transfer.
    bool send(const QByteArray& packet);
    // Writes an error packet once; it is never resent.
    bool sendError(int code);

    // Opens a served file (or one the archive supplies) that is a regular file reached
    // through no symbolic link below the served folder; false for any other name.
    bool openFile(const QString& name, QIODevice::OpenMode mode);
    bool isFileOpen() const { return m_file.isOpen(); }
    // Reads the next block of up to 512 bytes; a short block ends the file.
    bool readBlock(QByteArray& data);

    quint16 lastBlock() const { return m_lastBlock; }
    void setLastBlock(quint16 block) { m_lastBlock = block; }

    // Acts on one packet from the peer; false when it ended the transfer (which the
    // server then deletes).
    bool receive(const QByteArray& packet);

public slots:
    void readPendingDatagrams();
    // Writes the last packet again, counted against its send limit; after the limit the
    // transfer ends.
    void resend();

private:
    bool transmit();
    // Stops the transfer (file closed, an extracted one deleted) and leaves it to the
    // server to delete.
    void endTransfer();
    void closeFile();

    TFTPServer* m_server;
    QUdpSocket* m_socket;
    QHostAddress m_peer;
    quint16 m_peerPort;
    QByteArray m_lastPacket;
    QTimer m_resendTimer;
    int m_sendCount { 0 }; // the sends of the last packet
    quint16 m_lastBlock { 0 };
    QFile m_file;
    bool m_extracted { false };
};

} // namespace crewlink
