#pragma once

#include <cstdint>

namespace sim {

// The bytes written to a connected TCP socket on 127.0.0.1 that the program at its other end
// has not read: those this socket has not had acknowledged (still queued or on their way),
// and those waiting in the peer socket's receive queue, which the peer's system acknowledged
// on arrival. The peer's socket is found by the connection's addresses through the kernel's
// socket diagnostics; where it is not found (it closed), its queue counts as read.
std::uint64_t unreadBytes(int socket);

} // namespace sim
