#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace crewlink::test {

// The application object the Qt parts need; created once.
void ensureApplication();

// How long a test waits for what it expects unless it says otherwise: two test runs side by
// side on two cores may take seconds for what a quiet machine does at once.
constexpr int kWaitMs = 60000;

// Runs the event loop of this thread until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = kWaitMs);

// A TCP peer on ::1 written with plain sockets: it accepts one connection and reads
// and writes raw bytes.
class TestPeer {
public:
    TestPeer();
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    quint16 port() const { return m_port; }
    bool accept(int milliseconds = kWaitMs);
    bool write(const QByteArray& bytes);
    // Reads exactly count bytes; empty on time-out or end of connection.
    std::optional<QByteArray> read(int count, int milliseconds = kWaitMs);
    // True when the connection ends (the transport closed or dropped it).
    bool waitForEnd(int milliseconds = kWaitMs);
    void closeConnection();

private:
    int m_listener { -1 };
    int m_connection { -1 };
    quint16 m_port { 0 };
};

// A free TCP port on ::1 at the time of the call.
quint16 freePort();

// A frame of the given magic with `body` behind the 8-byte prefix.
QByteArray frame(const char* magic, const QByteArray& body);

} // namespace crewlink::test
