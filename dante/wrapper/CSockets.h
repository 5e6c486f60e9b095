#pragma once

#include "dante/stack/io/SocketSet.h"

#include <functional>
#include <mutex>

// A lock-protected copy of one client's sockets, which the pump of that client copies out
// for its wait while the client's processing may refresh it.
namespace Dante {

class CSockets {
public:
    // Asks the client to add its sockets to the set; answers a stack result.
    using Fill = std::function<int(dante::aud_socket_set* set)>;

    void setClient(Fill fill);
    // Clears and fills under the lock; NOTINITIALISED without a client.
    int refresh();
    void copy(dante::aud_socket_set* out) const;

private:
    mutable std::mutex m_lock;
    dante::aud_socket_set m_set;
    Fill m_fill;
};

} // namespace Dante
