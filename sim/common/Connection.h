#pragma once

#include "sim/common/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace sim {

// One TCP connection carrying frames of magic and big-endian total length. Any thread
// may write; one thread reads.
class Connection {
public:
    // The longest frame a connection takes; a longer one ends it.
    static constexpr std::uint32_t kMostFrame = 1024 * 1024;
    // The most bytes of a recording of frames (or of their lines) that a program reads whole:
    // sixteen frames of the longest.
    static constexpr std::size_t kMostRecording = 16 * std::size_t { kMostFrame };

    explicit Connection(int socket);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects to an IPv6 address text ("%INDEX" after it for the scope of an interface by
    // its index) and port; empty on failure, which failure (when given) then names ("nothost
    // is no IPv6 address ...", "Connection refused").
    static std::optional<int> connectTo(
        const std::string& address, std::uint16_t port, std::string* failure = nullptr);

    // The next whole frame; empty when the peer closed, a read failed or the peer sent
    // something unframed, which ended (when given) then says.
    std::optional<Bytes> readFrame(std::string* ended = nullptr);
    bool write(const Bytes& bytes);
    // Bounds the system's send buffer: what the peer has not read beyond it waits in write.
    void limitSendBuffer(int bytes);
    // Ends the connection; a blocked read returns.
    void shutdown();

private:
    // False when the peer closed or a read failed, which ended (when given) then says.
    bool readExactly(std::uint8_t* buffer, std::size_t count, std::string* ended);

    int m_socket;
    std::mutex m_writeLock;
};

} // namespace sim
