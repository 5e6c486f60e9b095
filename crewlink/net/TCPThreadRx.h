#pragma once

#include <QThread>

#include <atomic>

namespace crewlink {

class FrameHandler;

// Reads the frames of one connection and hands each complete frame to its receiver.
class TCPThreadRx : public QThread {
public:
    // Results of readFrame besides the frame length and the 4 bytes of a skipped magic.
    static constexpr int kPeerClosed = 0;
    static constexpr int kRefused = -1;
    static constexpr int kDropConnection = -2;
    // Frames longer than this end the connection: nothing a peer sends comes near it.
    static constexpr quint32 kMaxFrameLength = 1024 * 1024;

    TCPThreadRx(FrameHandler* receiver, int socket);

    // From the call on no frame reaches the receiver; a call running goes on.
    void clearReceiver();
    void requestStop();

    int readFrame();

protected:
    void run() override;

private:
    int recvAll(char* buffer, int count);

    std::atomic<FrameHandler*> m_receiver;
    int m_socket;
    std::atomic<bool> m_stop { false };
};

} // namespace crewlink
