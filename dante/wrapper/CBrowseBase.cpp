/*
 * Owns one DNS-SD browse from start() to stopBrowse() and connects it to the wrapper's socket
 * handling. start() creates the browse, setInterfaces() fills the configuration, and
 * startBrowsing() runs it with that configuration. Node changes come back through a static
 * callback to nodeChanged(), and socket changes refresh m_sockets.
 */
#include "dante/wrapper/CBrowseBase.h"

#include "dante/stack/io/Environment.h"

namespace Dante::Browsing {
namespace {

using namespace dante;

// The ad-hoc engine's sockets: one per service type and the rest for resolves.
constexpr std::size_t kBrowseSocketBudget = 18;

} // namespace

CBrowseBase::~CBrowseBase()
{
    stopBrowse();
}

void CBrowseBase::stopBrowse()
{
    // The client function reads m_browse, so it is detached before the browse is deleted.
    m_sockets.setClient(nullptr);
    db_browse_delete(m_browse);
    // A null m_browse makes the later calls answer AUD_ERR_NOTINITIALISED.
    m_browse = nullptr;
}

int CBrowseBase::start(aud_env* env)
{
    int result = db_browse_new(env, env ? env->domain : nullptr, DB_TYPE_ALL, &m_browse);
    if (result != AUD_SUCCESS) {
        m_browse = nullptr;
        return result;
    }
    db_browse_set_socket_budget(m_browse, kBrowseSocketBudget);
    // The function captures this, so the object must not move while it is set. The count is
    // required by the call but not used.
    m_sockets.setClient([this](aud_socket_set* set) {
        std::size_t count = 0;
        return db_browse_get_sockets(m_browse, set, &count);
    });
    db_browse_set_callbacks(m_browse, this, nodeCallback, socketsCallback, nullptr);
    return AUD_SUCCESS;
}

void CBrowseBase::setInterfaces(const int* indexes, std::size_t count)
{
    // Starting from the defaults drops the indexes of an earlier call. A running browse is not
    // touched.
    m_config = db_browse_default_config();
    m_config.networkCount = static_cast<std::uint32_t>(count);
    for (std::size_t i = 0; i < count && i < DB_MAX_NETWORKS; ++i)
        m_config.interfaceIndex[i] = indexes[i];
}

int CBrowseBase::startBrowsing()
{
    if (!m_browse)
        return AUD_ERR_NOTINITIALISED;
    // A browse that already runs counts as success and is not restarted, so a new configuration
    // waits for the next start.
    int result = m_browse->running ? AUD_SUCCESS : db_browse_start(m_browse, &m_config);
    m_sockets.refresh();
    return result;
}

int CBrowseBase::processBrowse(const aud_socket_set* ready, aud_utime_t* next)
{
    if (!m_browse)
        return AUD_ERR_NOTINITIALISED;
    return db_browse_process_sockets(m_browse, ready, next);
}

int CBrowseBase::reconfirmDevice(const db_browse_device* node)
{
    if (!m_browse)
        return AUD_ERR_NOTINITIALISED;
    // Reconfirming goes through the ad-hoc engine, so a browse without one cannot do it.
    if (!m_browse->adhoc)
        return AUD_ERR_NOTSUPPORTED;
    return db_adhoc_browse_reconfirm_device(m_browse->adhoc, node);
}

void CBrowseBase::nodeCallback(void* user, const db_node* node, int change)
{
    // user is the pointer that start() registered, so it must be cast back to this same class.
    static_cast<CBrowseBase*>(user)->nodeChanged(node, change);
}

void CBrowseBase::socketsCallback(db_browse* browse)
{
    static_cast<CBrowseBase*>(browse->user)->m_sockets.refresh();
}

} // namespace Dante::Browsing
