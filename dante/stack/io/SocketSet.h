#pragma once

#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Socket.h"

#include <cstddef>

// Sets of sockets for waiting on several at once.
namespace dante {

inline constexpr std::size_t AUD_SOCKET_SET_SIZE = 1024;

struct aud_socket_set {
    std::size_t count { 0 };
    aud_socket_t sockets[AUD_SOCKET_SET_SIZE] {};
};

// Nothing when the socket is in the set already or the set is full.
void aud_socket_set_add(aud_socket_set* set, aud_socket_t socket);
// Moves the later sockets down.
void aud_socket_set_remove(aud_socket_set* set, aud_socket_t socket);
bool aud_socket_set_contains(const aud_socket_set* set, aud_socket_t socket);

// Waits up to the time (null: without limit) until a socket of a set is readable,
// writable or has an error, and leaves in each set only the sockets that are. Sets may be
// null. Answers the number of sockets left through ready (which may be null).
aud_error_t aud_socket_set_wait(aud_socket_set* read, aud_socket_set* write, aud_socket_set* exception,
    const aud_utime_t* timeout, int* ready);

} // namespace dante
