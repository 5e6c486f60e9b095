/*
 * Wraps an eventfd counter: signal() adds one and clear() reads it back to zero, so several
 * signals before a clear() count as one.
 */
#include "platform/loop/WakeupEvent.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

WakeupEvent::WakeupEvent()
    : m_descriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

WakeupEvent::~WakeupEvent()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

void WakeupEvent::signal()
{
    std::uint64_t one = 1;
    if (m_descriptor >= 0)
        [[maybe_unused]]
        ssize_t written = write(m_descriptor, &one, sizeof(one));
}

void WakeupEvent::clear()
{
    // Not used: the read is made only to reset the counter.
    std::uint64_t count;
    if (m_descriptor >= 0)
        [[maybe_unused]]
        ssize_t got = read(m_descriptor, &count, sizeof(count));
}

} // namespace platform
