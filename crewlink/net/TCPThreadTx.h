#pragma once

#include <QThread>

namespace crewlink {

class SendQueue;

// Sends the queued buffers of one connection in queue order until the queue stops.
class TCPThreadTx : public QThread {
public:
    TCPThreadTx(SendQueue* queue, int socket);

protected:
    void run() override;

private:
    SendQueue* m_queue;
    int m_socket;
};

} // namespace crewlink
