#include "dante/wrapper/CSockets.h"

#include "dante/stack/support/Error.h"

namespace Dante {

void CSockets::setClient(Fill fill)
{
    std::lock_guard guard(m_lock);
    m_fill = std::move(fill);
}

int CSockets::refresh()
{
    std::lock_guard guard(m_lock);
    m_set = {};
    return m_fill ? m_fill(&m_set) : dante::AUD_ERR_NOTINITIALISED;
}

void CSockets::copy(dante::aud_socket_set* out) const
{
    std::lock_guard guard(m_lock);
    *out = m_set;
}

} // namespace Dante
