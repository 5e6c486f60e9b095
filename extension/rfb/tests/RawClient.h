#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "platform/loop/SystemClock.h"

#include <string>
#include <vector>

namespace RFBTest {

using ClientBytes = std::vector<Quillmark::uint8>;

// A client of the framebuffer server that speaks in bytes, for the handshake and message
// tests: every read waits at most its time.
class RawClient {
public:
    // A loaded machine may take seconds for what a quiet one does at once.
    static constexpr Quillmark::int32 kWaitMs = 60000;

    explicit RawClient(Quillmark::uint16 port)
        : m_stream(Quillmark::adoptRef(new Quillmark::NStream))
    {
        m_connected = m_stream->open("127.0.0.1", port, platform::kProtocolTcp);
    }

    bool connected() const { return m_connected; }
    bool send(const ClientBytes& bytes)
    {
        return m_stream->writeRaw(bytes.data(), Quillmark::int64(bytes.size())) == Quillmark::int64(bytes.size());
    }
    bool send(const std::string& text) { return send(ClientBytes(text.begin(), text.end())); }
    // Exactly count bytes, or fewer when the server closed or the time ran out.
    ClientBytes read(size_t count, Quillmark::int32 waitMs = kWaitMs)
    {
        ClientBytes bytes(count);
        size_t got = 0;
        const Quillmark::int64 end = platform::monotonicMicroseconds() / 1000 + waitMs;
        while (got < count) {
            const Quillmark::int64 left = end - platform::monotonicMicroseconds() / 1000;
            if (left <= 0 || !m_stream->getSocket()->wait(Quillmark::NSocket::kWaitReadable, Quillmark::int32(left)))
                break;
            const Quillmark::int32 received
                = m_stream->getSocket()->receive(bytes.data() + got, Quillmark::int32(count - got));
            if (received <= 0)
                break;
            got += size_t(received);
        }
        bytes.resize(got);
        return bytes;
    }
    // Whether the server closed the connection within the time, reading what it sends.
    bool closedByServer(Quillmark::int32 waitMs = kWaitMs)
    {
        const Quillmark::int64 end = platform::monotonicMicroseconds() / 1000 + waitMs;
        Quillmark::uint8 buffer[65536];
        for (;;) {
            const Quillmark::int64 left = end - platform::monotonicMicroseconds() / 1000;
            if (left <= 0 || !m_stream->getSocket()->wait(Quillmark::NSocket::kWaitReadable, Quillmark::int32(left)))
                return false;
            if (m_stream->getSocket()->receive(buffer, sizeof(buffer)) <= 0)
                return true;
        }
    }
    // Nothing arrives within the time.
    bool silent(Quillmark::int32 waitMs) { return read(1, waitMs).empty(); }
    void close() { m_stream->close(); }

private:
    Quillmark::OPtr<Quillmark::NStream> m_stream;
    bool m_connected = false;
};

inline Quillmark::uint32 bigEndian32(const ClientBytes& bytes, size_t at)
{
    return Quillmark::uint32(bytes[at]) << 24 | Quillmark::uint32(bytes[at + 1]) << 16
        | Quillmark::uint32(bytes[at + 2]) << 8 | bytes[at + 3];
}
inline Quillmark::uint16 bigEndian16(const ClientBytes& bytes, size_t at)
{
    return Quillmark::uint16(bytes[at] << 8 | bytes[at + 1]);
}

} // namespace RFBTest
