/*
 * Calls getrandom until the buffer is full; after a failure the buffer may be partly filled.
 */
#include "platform/system/Random.h"

#include <cerrno>
#include <sys/random.h>

namespace platform {

bool randomBytes(void* buffer, std::size_t size)
{
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // One call may give fewer bytes than asked, so the loop goes on behind them.
        ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace platform
