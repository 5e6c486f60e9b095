#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {
class Socket;
}

class CommunicationThread;
class NetworkInterfaceList;

// The listener of one session: listens on the first free port from 51000 of one network
// interface and hands every accepted connection to the session's onAccept. A listener that
// passes over a port busy outside this process's listeners (another program holds it, or a
// closed connection lingers on it) says so on the debugging output, naming both ports.
class TCPThread : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kFirstPort = 51000;
    static constexpr Quillmark::int32 kLastPort = 51999;
    static constexpr Quillmark::int32 kSearchRounds = 10;
    static constexpr Quillmark::int32 kRoundPauseMs = 500;
    static constexpr Quillmark::int32 kBacklog = 10;
    static constexpr Quillmark::int32 kStopWaitMs = 500;
    // The pauses after an accept that failed for a passing reason: doubled from the first
    // to the last.
    static constexpr Quillmark::int32 kFirstRetryPauseMs = 10;
    static constexpr Quillmark::int32 kLastRetryPauseMs = 1000;

    // interfaces must outlive the listener.
    TCPThread(NetworkInterfaceList& interfaces, CommunicationThread* handler);
    // Closes the listening socket, stops the thread and waits for it.
    ~TCPThread() override;

    // Binds and listens on the first free port of the interface with that id, searching
    // the ports up to kSearchRounds times; false when the interface is unknown or no
    // port was free.
    bool listenOnFirstFreePort(Quillmark::uint64 interfaceId);
    // The accept loop; it ends when accept fails for good or the thread is stopped.
    Quillmark::uint32 run() override;
    void stop() override;

    Quillmark::int32 port() const { return m_port; }
    const std::string& portText() const { return m_portText; }

private:
    // The interface's address with "%" and its index; empty for an unknown id.
    std::string nodeName(Quillmark::uint64 interfaceId);
    bool bindAndListen(const std::string& node, Quillmark::int32 port);
    // Binds the first port of the range that is free on the address; false when none is.
    bool takeFirstFreePort(const std::string& node);
    static void reportBusyPort(const std::string& node, Quillmark::int32 busyPort, Quillmark::int32 takenPort);
    // Whether the address can be bound on some port.
    static bool addressUsable(const std::string& node);

    NetworkInterfaceList& m_interfaces;
    CommunicationThread* m_handler;
    std::atomic<bool> m_stop { false };
    Quillmark::FEvent m_retryWake;
    // The address the listener holds its port on, once it has one.
    std::string m_node;
    std::string m_portText { "0" };
    Quillmark::int32 m_port { 0 };
    std::unique_ptr<platform::Socket> m_socket;
};
