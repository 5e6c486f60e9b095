#pragma once

#include "dante/stack/routing/RoutingDevices.h"
#include "dante/wrapper/CSockets.h"

// The wrapper of the routing device set, with the socket set its pump waits on.
namespace Dante::Routing {

class CDevicesBase {
public:
    CDevicesBase() = default;
    virtual ~CDevicesBase();
    CDevicesBase(const CDevicesBase&) = delete;
    CDevicesBase& operator=(const CDevicesBase&) = delete;

    // INVALIDPARAMETER without an environment, else the set's error.
    int start(dante::aud_env* env);
    int processRouting(const dante::aud_socket_set* ready);
    CSockets& routingSockets() { return m_sockets; }
    dante::dr_devices* devices() const { return m_devices; }

protected:
    void stopRouting();

private:
    static void socketsCallback(dante::dr_devices* devices);

    dante::dr_devices* m_devices = nullptr;
    CSockets m_sockets;
};

} // namespace Dante::Routing
