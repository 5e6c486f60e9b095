#pragma once

#include <QByteArray>
#include <QThread>

#include <atomic>

namespace crewlink {

// One connection attempt to a peer: resolves the host and connects in rounds until the
// connection is made, refused, or the attempt is cancelled.
class TCPConnectThread : public QThread {
public:
    TCPConnectThread(QByteArray host, int port);
    // Cancels the attempt and waits for the thread.
    ~TCPConnectThread() override;

    void cancel();
    // The connected socket, -1 when the attempt failed. Read after the thread finished.
    int takeResult();

protected:
    void run() override;

private:
    QByteArray m_host;
    int m_port;
    std::atomic<bool> m_cancel { false };
    std::atomic<int> m_result { -1 };
};

} // namespace crewlink
