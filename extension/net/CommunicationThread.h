#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace platform {
class Socket;
}

class TCPThread2;
class TCPThread_Timer;

// The base of every TCP session and connection object: what the listener, the receive
// thread and the tick thread of a connection call on it.
class CommunicationThread {
public:
    virtual ~CommunicationThread() = default;

    // One complete frame received on this connection; whether it was handled.
    virtual bool onFrame(TCPThread2* reader, const Quillmark::uint8* bytes, Quillmark::int32 length)
    {
        (void)reader, (void)bytes, (void)length;
        return true;
    }
    // The listener accepted a connection for this session; a session that takes it
    // keeps the socket and answers true. A socket left behind is closed.
    virtual bool onAccept(std::unique_ptr<platform::Socket> socket)
    {
        (void)socket;
        return false;
    }
    // Why the receive thread can read no more frames from a connection.
    enum class StreamEnd {
        kPeerClosed, // the peer closed or reset it
        kNoFrame, // bytes came that start no frame
        kClosedHere, // this side closed the socket (a refused frame closes it)
    };
    // The receive thread can read no more frames from the connection: told once, at once,
    // while the connection itself is left to its session and its idle watch.
    virtual void onStreamEnded(TCPThread2* reader, StreamEnd end) { (void)reader, (void)end; }
    // Whether the object is being torn down.
    virtual bool isClosing() { return false; }
    // One tick of the connection's tick thread.
    virtual void onTimer(TCPThread_Timer* timerThread) { (void)timerThread; }
};
