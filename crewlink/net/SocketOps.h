#pragma once

#include <QByteArray>

#include <cstdint>

namespace crewlink {

// The operating-system calls of the TCP transport, in one place. Descriptors are plain
// ints; -1 means none. Nothing here raises SIGPIPE.
namespace SocketOps {

enum class Wait { Ready,
    Timeout,
    Failed };
enum class Connect { Done,
    InProgress,
    Failed };

// Resolves an IPv6 host text (optionally with "%scope") and port, keeps the first
// address, and creates a non-blocking stream socket for it. -1 on failure.
struct Target {
    int socket { -1 };
    unsigned char address[128] {};
    unsigned addressLength { 0 };
};
Target openNonBlocking(const QByteArray& host, int port);

Connect startConnect(const Target& target);
Wait waitWritable(int socket, int milliseconds);
Wait waitReadable(int socket, int milliseconds);
// The error a non-blocking connect ended with; 0 when it succeeded.
int pendingError(int socket);
void setBlocking(int socket, bool blocking);

// Sends all bytes, repeating partial and interrupted writes. False on failure.
bool sendAll(int socket, const char* data, int length);
// One receive, repeated while interrupted: the byte count, 0 when the peer closed,
// -1 on failure.
int receive(int socket, char* buffer, int length);

// Ends both directions; calls blocked in other threads return.
void shutdownBoth(int socket);
void shutdownSend(int socket);
void close(int socket);

} // namespace SocketOps

} // namespace crewlink
