#include "sim/masterunit/TunnelBytes.h"

#include <algorithm>

namespace sim {

bool TunnelBytes::push(const Bytes& bytes)
{
    bool taken = false;
    {
        std::lock_guard lock(m_lock);
        if (!m_closed && m_waiting.size() - m_taken + bytes.size() <= kMaxWaiting) {
            m_waiting.insert(m_waiting.end(), bytes.begin(), bytes.end());
            taken = true;
        }
        m_closed = m_closed || !taken;
    }
    m_changed.notify_all();
    return taken;
}

bool TunnelBytes::read(std::uint8_t* out, std::size_t count)
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return m_closed || m_waiting.size() - m_taken >= count; });
    if (m_waiting.size() - m_taken < count)
        return false;
    std::copy_n(m_waiting.begin() + std::ptrdiff_t(m_taken), count, out);
    m_taken += count;
    // What was read goes once it is the larger part, so that the front is not moved each time.
    if (m_taken * 2 > m_waiting.size()) {
        m_waiting.erase(m_waiting.begin(), m_waiting.begin() + std::ptrdiff_t(m_taken));
        m_taken = 0;
    }
    return true;
}

void TunnelBytes::close()
{
    {
        std::lock_guard lock(m_lock);
        m_closed = true;
    }
    m_changed.notify_all();
}

} // namespace sim
