/*
 * Keeps small ordered sets of sockets without duplicates and waits on up to three of them at once.
 * The wait merges the sets into one entry per socket, then cuts each set down to its ready
 * sockets, so a caller has to refill the sets before waiting again.
 */
#include "dante/stack/io/SocketSet.h"

#include "platform/loop/DescriptorWait.h"
#include "platform/system/SystemError.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace dante {

void aud_socket_set_add(aud_socket_set* set, aud_socket_t socket)
{
    // A duplicate or a socket beyond the capacity is dropped without notice.
    if (aud_socket_set_contains(set, socket) || set->count >= AUD_SOCKET_SET_SIZE)
        return;
    set->sockets[set->count++] = socket;
}

void aud_socket_set_remove(aud_socket_set* set, aud_socket_t socket)
{
    aud_socket_t* end = set->sockets + set->count;
    aud_socket_t* found = std::find(set->sockets, end, socket);
    if (found == end)
        return;
    // Closes the gap and keeps the order: removing A from A, B, C leaves B, C.
    std::copy(found + 1, end, found);
    --set->count;
}

bool aud_socket_set_contains(const aud_socket_set* set, aud_socket_t socket)
{
    const aud_socket_t* end = set->sockets + set->count;
    return std::find(set->sockets, end, socket) != end;
}

aud_error_t aud_socket_set_wait(aud_socket_set* read, aud_socket_set* write, aud_socket_set* exception,
    const aud_utime_t* timeout, int* ready)
{
    aud_socket_set* sets[3] = { read, write, exception };
    std::vector<platform::DescriptorWait> waits;
    std::vector<aud_socket_t> sockets;
    for (int kind = 0; kind < 3; ++kind) {
        if (!sets[kind])
            continue;
        for (std::size_t i = 0; i < sets[kind]->count; ++i) {
            aud_socket_t socket = sets[kind]->sockets[i];
            auto known = std::find(sockets.begin(), sockets.end(), socket);
            // A socket in several sets shares one entry, and sockets and waits grow together so
            // that an index fits both.
            if (known == sockets.end()) {
                sockets.push_back(socket);
                waits.push_back({ aud_socket_descriptor(socket) });
                known = sockets.end() - 1;
            }
            // Taken only after the push above, which may move the entries.
            platform::DescriptorWait& wait = waits[known - sockets.begin()];
            (kind == 0 ? wait.wantRead : kind == 1 ? wait.wantWrite
                                                   : wait.wantException)
                = true;
        }
    }
    int milliseconds = -1;
    if (timeout) {
        // Rounds up so the wait doesn't end early: 1,500 µs gives (1,500 + 999) / 1,000 = 2 ms.
        // The clamp turns a negative time into 0, keeping it apart from the -1 of a null timeout.
        long long total = timeout->tv_sec * 1000LL + (timeout->tv_usec + 999) / 1000;
        milliseconds = static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(INT_MAX)));
    }
    // On failure the caller's sets are still unchanged.
    if (platform::waitForDescriptors(waits.data(), waits.size(), milliseconds) < 0)
        return aud_error_from_system(platform::SystemError::last().code());
    int total = 0;
    for (int kind = 0; kind < 3; ++kind) {
        aud_socket_set* set = sets[kind];
        if (!set)
            continue;
        aud_socket_set kept;
        for (std::size_t i = 0; i < set->count; ++i) {
            std::size_t at = std::find(sockets.begin(), sockets.end(), set->sockets[i]) - sockets.begin();
            const platform::DescriptorWait& wait = waits[at];
            if (kind == 0 ? wait.readable : kind == 1 ? wait.writable
                                                      : wait.exceptional)
                kept.sockets[kept.count++] = set->sockets[i];
        }
        *set = kept;
        // A socket that is both readable and writable counts twice. With nothing ready the sets
        // end up empty and the result is still SUCCESS.
        total += static_cast<int>(kept.count);
    }
    if (ready)
        *ready = total;
    return AUD_SUCCESS;
}

} // namespace dante
