/*
 * Creates the routing device set, connects its socket changes to the copy in m_sockets, and
 * deletes it again at stop or destruction.
 */
#include "dante/wrapper/CDevicesBase.h"

#include "dante/wrapper/CRequestIds.h"

namespace Dante::Routing {

using namespace dante;

CDevicesBase::~CDevicesBase()
{
    stopRouting();
}

void CDevicesBase::stopRouting()
{
    // Detached before the delete, because the fill function reads m_devices and a later refresh
    // must not reach a deleted set.
    m_sockets.setClient(nullptr);
    if (m_devices)
        dr_devices_delete(m_devices);
    m_devices = nullptr;
}

int CDevicesBase::start(aud_env* env)
{
    if (!env)
        return AUD_ERR_INVALIDPARAMETER;
    int result = dr_devices_new(env, nullptr, &m_devices);
    if (result != AUD_SUCCESS) {
        m_devices = nullptr;
        return result;
    }
    m_sockets.setClient([this](aud_socket_set* set) { return dr_devices_get_sockets(m_devices, set); });
    dr_devices_set_sockets_changed_callback(m_devices, socketsCallback);
    dr_devices_set_context(m_devices, this);
    result = dr_devices_set_request_capacity(m_devices, kRequestIds);
    // Picks up sockets the set already has, without waiting for a change to be reported.
    m_sockets.refresh();
    return result;
}

int CDevicesBase::processRouting(const aud_socket_set* ready)
{
    return m_devices ? dr_devices_process(m_devices, ready) : AUD_ERR_NOTINITIALISED;
}

void CDevicesBase::socketsCallback(dr_devices* devices)
{
    static_cast<CDevicesBase*>(devices->context)->m_sockets.refresh();
}

} // namespace Dante::Routing
