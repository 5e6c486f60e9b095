#pragma once

#include <cstdint>
#include <optional>

namespace sim {

// A TCP listener on every IPv6 address of the host.
class Listener {
public:
    // Port 0 takes a free port. Empty when the port cannot be bound.
    static std::optional<Listener> open(std::uint16_t port);
    Listener(Listener&& other) noexcept;
    ~Listener();

    std::uint16_t port() const { return m_port; }
    // The next connection's socket; -1 when the listener fails.
    int accept();

private:
    Listener(int socket, std::uint16_t port);

    int m_socket;
    std::uint16_t m_port;
};

} // namespace sim
