#pragma once

#include "sim/common/Bytes.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace sim {

// The framebuffer server's bytes as the host's tunnel items bring them, read in order by the
// relay's RFB client. push runs on the unit's receive threads, read on the client's thread.
// What waits is bounded: past kMaxWaiting bytes the queue closes, as close does; a read
// then fails once the bytes before it are taken.
class TunnelBytes {
public:
    static constexpr std::size_t kMaxWaiting = 64u << 20;

    // False when the queue is closed (or closes now for bytes it cannot hold).
    bool push(const Bytes& bytes);
    // Waits for count bytes into out; false when the queue closed first.
    bool read(std::uint8_t* out, std::size_t count);
    void close();

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    Bytes m_waiting;
    std::size_t m_taken { 0 };
    bool m_closed { false };
};

} // namespace sim
