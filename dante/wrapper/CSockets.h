#pragma once

#include "dante/stack/io/SocketSet.h"

#include <cstdint>
#include <functional>
#include <mutex>

// A lock-protected copy of one client's sockets, on which the pump of that client waits
// while the client's processing, on any pump thread, may refresh it.
//
// Ownership: the sockets belong to the client, which closes one only under the processing
// lock and refreshes this copy before it lets the lock go. A pump's wait runs outside the
// lock, so it may outlive a socket of its copy: it waits on the descriptors that the
// refresh noted and never reads a socket object, and its ready set names sockets that may
// have closed since (their memory taken by new ones). The pump therefore processes a ready
// set only under the processing lock and only while isCurrent answers true for the
// generation of its wait: after a refresh it waits again on the new set.
namespace Dante {

class CSockets {
public:
    // Asks the client to add its sockets to the set; answers a stack result.
    using Fill = std::function<int(dante::aud_socket_set* set)>;

    void setClient(Fill fill);
    // Clears and fills under the lock, noting each socket's descriptor and starting a new
    // generation; NOTINITIALISED without a client.
    int refresh();
    std::size_t count() const;
    // Waits up to the time for a socket of the set to be readable, and leaves in ready the
    // sockets that are, with the set's generation: the number of them, -1 when the wait
    // failed.
    int wait(dante::aud_socket_set* ready, std::uint64_t* generation, const dante::aud_utime_t& timeout) const;
    // Whether no refresh came since the generation was handed out.
    bool isCurrent(std::uint64_t generation) const;

private:
    mutable std::mutex m_lock;
    dante::aud_socket_set m_set;
    int m_descriptors[dante::AUD_SOCKET_SET_SIZE] {};
    std::uint64_t m_generation { 0 };
    Fill m_fill;
};

} // namespace Dante
