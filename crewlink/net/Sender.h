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

    // Writes the packet; only when all of it went out it becomes the last packet and
    // the resend timer starts.
    bool send(const QByteArray& packet);
    bool sendError(int code);

    // Opens a served file (or one the archive supplies); false for any other name.
    bool openFile(const QString& name, QIODevice::OpenMode mode);
    bool isFileOpen() const { return m_file.isOpen(); }
    // Reads the next block of up to 512 bytes; a short block ends the file.
    bool readBlock(QByteArray& data);

    quint16 lastBlock() const { return m_lastBlock; }
    void setLastBlock(quint16 block) { m_lastBlock = block; }

public slots:
    void readPendingDatagrams();
    void resend();

private:
    void closeFile();

    TFTPServer* m_server;
    QUdpSocket* m_socket;
    QHostAddress m_peer;
    quint16 m_peerPort;
    QByteArray m_lastPacket;
    QTimer m_resendTimer;
    quint8 m_resendCount { 0 };
    quint16 m_lastBlock { 0 };
    QFile m_file;
    bool m_extracted { false };
};

} // namespace crewlink
