/*
 * Holds a snapshot of a client's sockets and waits on their descriptors. A refresh refills the set
 * through the client's function and raises the generation; a wait copies set, descriptors and
 * generation together, then blocks without the lock.
 */
#include "dante/wrapper/CSockets.h"

#include "dante/stack/support/Error.h"
#include "platform/loop/DescriptorWait.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Dante {
namespace {

int waitMilliseconds(const dante::aud_utime_t& timeout)
{
    // Rounds microseconds up, so a short timeout does not become zero: 1 gives 1 ms, 1500 gives 2
    // ms.
    long long total = timeout.tv_sec * 1000LL + (timeout.tv_usec + 999) / 1000;
    return static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(INT_MAX)));
}

} // namespace

void CSockets::setClient(Fill fill)
{
    std::lock_guard guard(m_lock);
    m_fill = std::move(fill);
}

int CSockets::refresh()
{
    std::lock_guard guard(m_lock);
    m_set = {};
    ++m_generation;
    // Runs under a plain mutex, so the fill function must not call back into this object.
    int result = m_fill ? m_fill(&m_set) : dante::AUD_ERR_NOTINITIALISED;
    for (std::size_t i = 0; i < m_set.count; ++i)
        m_descriptors[i] = dante::aud_socket_descriptor(m_set.sockets[i]);
    return result;
}

std::size_t CSockets::count() const
{
    std::lock_guard guard(m_lock);
    return m_set.count;
}

int CSockets::wait(dante::aud_socket_set* ready, std::uint64_t* generation, const dante::aud_utime_t& timeout) const
{
    dante::aud_socket_set set;
    std::vector<platform::DescriptorWait> waits;
    {
        std::lock_guard guard(m_lock);
        set = m_set;
        *generation = m_generation;
        for (std::size_t i = 0; i < set.count; ++i)
            waits.push_back({ .descriptor = m_descriptors[i], .wantRead = true });
    }
    *ready = {};
    if (platform::waitForDescriptors(waits.data(), waits.size(), waitMilliseconds(timeout)) < 0)
        return -1;
    // Entry i of waits was built from socket i of the copy, so the index links the two.
    for (std::size_t i = 0; i < set.count; ++i) {
        if (waits[i].readable)
            dante::aud_socket_set_add(ready, set.sockets[i]);
    }
    return static_cast<int>(ready->count);
}

bool CSockets::isCurrent(std::uint64_t generation) const
{
    std::lock_guard guard(m_lock);
    return generation == m_generation;
}

} // namespace Dante
