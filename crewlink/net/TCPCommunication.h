#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace crewlink {

class FrameHandler;
class SendQueue;
class TCPConnectThread;
class TCPThreadRx;
class TCPThreadTx;

// One TCP connection of a session: connects on a thread of its own, then sends queued
// buffers on a send thread and hands received frames to the session on a receive
// thread. The outcome of the connection attempt is posted to the session as a
// SessionConnectEvent. Closing is destruction.
class TCPCommunication : public QObject {
    Q_OBJECT

public:
    TCPCommunication(QObject* session, FrameHandler* frames, int connectKind);
    ~TCPCommunication() override;

    // Always true: the outcome arrives as a SessionConnectEvent.
    bool connectToUnit(const QByteArray& host, int port);
    bool sendBytes(const std::vector<unsigned char>& bytes);
    bool enqueue(const char* bytes, int length);

    int connectKind() const { return m_connectKind; }
    // Sets the connect thread's cancel flag and waits up to the given time for it.
    void cancelConnect(int milliseconds);

private slots:
    void slotFnished();

private:
    void stopReceiveThread();

    QObject* m_session;
    FrameHandler* m_frames;
    int m_connectKind;
    int m_socket { -1 };
    QString m_host;
    int m_port { 0 };
    std::unique_ptr<TCPConnectThread> m_connectThread;
    std::unique_ptr<SendQueue> m_queue;
    std::unique_ptr<TCPThreadTx> m_sendThread;
    std::unique_ptr<TCPThreadRx> m_receiveThread;
    // Set once the send thread runs; read by the threads that queue requests.
    std::atomic<SendQueue*> m_openQueue { nullptr };
};

} // namespace crewlink
