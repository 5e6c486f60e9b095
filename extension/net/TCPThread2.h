#pragma once

#include "base/core/thread/FThread.h"

#include <atomic>
#include <memory>

namespace platform {
class Socket;
}

class CommunicationThread;
class TCPThread_Timer;
class TCPThread_client;
class TxQueue;

// The receive thread of one connection: cuts the byte stream into frames and hands each
// to the connection, and tells it once when the stream ended and why (onStreamEnded). It
// makes the connection's send thread and tick thread and starts both; the tick thread
// ticks from the start.
class TCPThread2 : public Quillmark::FThread {
public:
    // A peer announcing a longer frame is cut off.
    static constexpr Quillmark::int32 kMaxFrameLength = 1024 * 1024;
    // A frame's body is read, and its buffer grown, this many bytes at a time.
    static constexpr Quillmark::int32 kReadStepLength = 64 * 1024;
    static constexpr Quillmark::int32 kStopWaitMs = 1000;
    static constexpr Quillmark::int32 kUnknownMagic = 4;
    static constexpr Quillmark::int32 kPeerClosed = 0;
    static constexpr Quillmark::int32 kFailed = -1;

    // queue must outlive the thread.
    TCPThread2(std::shared_ptr<platform::Socket> socket, CommunicationThread* handler, TxQueue& queue);
    // Stops the tick, send and receive threads and waits for them.
    ~TCPThread2() override;

    Quillmark::uint32 run() override;
    // Sets the stop flag; the loop ends within its wait for data.
    void stop() override;

    // Reads one frame and hands it to the handler's onFrame: the frame's total length when
    // the handler took it; kUnknownMagic when 4 bytes of an unknown magic were dropped;
    // kPeerClosed when the peer closed; kFailed on a socket error, a refused frame and,
    // before reading anything, a missing handler, and when the total length is below 8 or
    // above kMaxFrameLength, which also closes the socket. The body is read in steps of
    // kReadStepLength, so that only what arrived is held.
    Quillmark::int32 readFramedMessage();
    // Receives exactly n bytes: n, the count received before the peer closed, or -1 on error.
    Quillmark::int32 readExact(Quillmark::uint8* buffer, Quillmark::int32 n);

    // Closes the send queue, lets the send thread send what it holds, and deletes it.
    void stopSendThread();
    TCPThread_Timer* tickThread() const { return m_tickThread.get(); }
    platform::Socket& socket() const { return *m_socket; }

private:
    // Tells the handler, the first time a read's result shows it, why the stream ended.
    void tellStreamEnd(Quillmark::int32 result);

    std::shared_ptr<platform::Socket> m_socket;
    CommunicationThread* m_handler;
    std::atomic<bool> m_stop { false };
    bool m_streamEndTold = false;
    // A receive failed: the peer reset the connection.
    bool m_receiveFailed = false;
    std::unique_ptr<TCPThread_client> m_sendThread;
    std::unique_ptr<TCPThread_Timer> m_tickThread;
};
