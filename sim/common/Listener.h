#pragma once

#include <cstdint>
#include <optional>

namespace sim {

// A TCP listener on every IPv6 address of the host, or on 127.0.0.1 alone.
class Listener {
public:
    // Port 0 takes a free port. Empty when the port cannot be bound.
    static std::optional<Listener> open(std::uint16_t port);
    // The same on the IPv4 loopback address only, for what only this host may reach.
    static std::optional<Listener> openLoopback(std::uint16_t port);
    Listener(Listener&& other) noexcept;
    ~Listener();

    std::uint16_t port() const { return m_port; }
    // The next connection's socket; -1 when the listener fails.
    int accept();
    // Stops listening: a blocked accept returns -1, as every later one.
    void close();

private:
    Listener(int socket, std::uint16_t port);

    int m_socket;
    std::uint16_t m_port;
};

} // namespace sim
