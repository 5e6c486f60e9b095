#pragma once

#include <memory>

class TCPThread;

// One listening port of a unit session: owns its listener, which destroying the accept
// port closes and stops.
class AcceptPort {
public:
    explicit AcceptPort(std::unique_ptr<TCPThread> listener);
    ~AcceptPort();
    AcceptPort(const AcceptPort&) = delete;
    AcceptPort& operator=(const AcceptPort&) = delete;

    TCPThread& listener() const { return *m_listener; }

private:
    std::unique_ptr<TCPThread> m_listener;
};
