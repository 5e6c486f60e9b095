#pragma once

#include "base/core/object/Types.h"

#include <memory>

class CommunicationThread;
class NetworkInterfaceList;
class TCPThread;

// One listening port of a session: owns its listener, which destroying the accept port
// closes and stops.
class AcceptPort {
public:
    // Listens on the first free port of the interface with that id and starts handing the
    // accepted connections to handler; null when the interface is unknown or no port was
    // free. The search may take seconds: no caller holds a lock that others wait for.
    // interfaces must outlive the port.
    static std::unique_ptr<AcceptPort> listen(NetworkInterfaceList& interfaces, CommunicationThread* handler,
        Quillmark::uint64 interfaceId);

    explicit AcceptPort(std::unique_ptr<TCPThread> listener);
    ~AcceptPort();
    AcceptPort(const AcceptPort&) = delete;
    AcceptPort& operator=(const AcceptPort&) = delete;

    TCPThread& listener() const { return *m_listener; }
    Quillmark::int32 port() const;

private:
    std::unique_ptr<TCPThread> m_listener;
};
