/*
 * Gives the network tests a Qt application, a wait that keeps events running, a TCP peer on ::1
 * and framed messages. TestPeer listens from its constructor on; accept must succeed before write,
 * read or waitForEnd can work. Its calls block in poll and run no Qt events, so objects living in
 * the calling thread make no progress meanwhile, unlike during waitUntil.
 */
#include "crewlink/net/tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace crewlink::test {

namespace {

// QCoreApplication keeps references to these, so they must live as long as it does.
int s_argc = 1;
char s_name[] = "crewlink-net-tests";
char* s_argv[] = { s_name, nullptr };

// Also true when the peer has closed or the connection failed; the recv that follows tells which.
// A descriptor of -1 is ignored by poll, so the full time passes and the result is false.
bool waitReadable(int socket, int milliseconds)
{
    pollfd entry { socket, POLLIN, 0 };
    return ::poll(&entry, 1, milliseconds) > 0;
}

// The port is left at zero, so the system picks one and getsockname reads it back. The caller owns
// the returned descriptor.
int listenOnLoopback(quint16& port)
{
    int socket = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 local {};
    local.sin6_family = AF_INET6;
    local.sin6_addr = in6addr_loopback;
    socklen_t length = sizeof local;
    ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    ::listen(socket, 4);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length);
    port = ntohs(local.sin6_port);
    return socket;
}

} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt's own event dispatcher, not the one over GLib, which thread checkers cannot see.
    qputenv("QT_NO_GLIB", "1");
    // Not deleted: it stays until the process ends. The environment variable must be set before
    // this, as the dispatcher is chosen here.
    new QCoreApplication(s_argc, s_argv);
}

// The condition is tested before the clock, so it gets at least one try even with a limit of zero.
bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

TestPeer::TestPeer()
{
    m_listener = listenOnLoopback(m_port);
}

TestPeer::~TestPeer()
{
    closeConnection();
    ::close(m_listener);
}

// Replaces the stored descriptor, so close an earlier connection first.
bool TestPeer::accept(int milliseconds)
{
    if (!waitReadable(m_listener, milliseconds))
        return false;
    m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connection >= 0;
}

bool TestPeer::write(const QByteArray& bytes)
{
    // MSG_NOSIGNAL turns writing to a closed connection into an error instead of a signal that
    // ends the process. A partial send counts as failure.
    return ::send(m_connection, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
}

// The time limit applies to each wait for more bytes, not to the whole read.
std::optional<QByteArray> TestPeer::read(int count, int milliseconds)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        if (!waitReadable(m_connection, milliseconds))
            return std::nullopt;
        char buffer[4096];
        // Asks for no more than is still due, so later bytes stay for the next read: 5000 bytes
        // take at least two calls, of up to 4096 and 904.
        ssize_t received = ::recv(m_connection, buffer, std::min<int>(count - bytes.size(), sizeof buffer), 0);
        if (received <= 0)
            return std::nullopt;
        bytes.append(buffer, static_cast<int>(received));
    }
    return bytes;
}

// Data arriving before the end is read and dropped. A reset counts as an end too.
bool TestPeer::waitForEnd(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (!waitReadable(m_connection, 50))
            continue;
        char buffer[4096];
        ssize_t received = ::recv(m_connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            return true;
    }
    return false;
}

void TestPeer::closeConnection()
{
    if (m_connection >= 0)
        ::close(m_connection);
    // Makes a second call, such as the destructor's, do nothing.
    m_connection = -1;
}

quint16 freePort()
{
    quint16 port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

// The length includes the 8-byte prefix: a body of 3 bytes gives 11, written 00 00 00 0B. The
// magic must have at least four characters.
QByteArray frame(const char* magic, const QByteArray& body)
{
    QByteArray bytes(magic, 4);
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(8 + body.size()), length);
    bytes.append(length, 4);
    bytes.append(body);
    return bytes;
}

} // namespace crewlink::test

#if defined(__SANITIZE_THREAD__)
// Qt is not built with ThreadSanitizer: the ordering that its own mutexes and thread
// ends give (QMutex runs on bare futexes) is invisible to it, so races it reports
// inside Qt are not real. Races in this project's code are still reported.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "race:libQt5Core.so.5\nrace:libQt5Network.so.5\n";
}
#endif
