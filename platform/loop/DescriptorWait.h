#pragma once

#include <cstddef>

namespace platform {

// One descriptor of a wait over several: what is asked, and what was found.
struct DescriptorWait {
    int descriptor { -1 };
    bool wantRead { false };
    bool wantWrite { false };
    bool wantException { false };
    bool readable { false };
    bool writable { false };
    // An error, such as a refused datagram, or urgent data.
    bool exceptional { false };
};

// Waits up to the time (negative: without limit) until one of the descriptors meets what
// is asked of it, and marks every one that does. Answers the number of descriptors
// marked, 0 on time-out, -1 with errno set on failure. A signal ends the wait early
// with 0.
int waitForDescriptors(DescriptorWait* waits, std::size_t count, int milliseconds);

} // namespace platform
