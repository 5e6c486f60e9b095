#include "extension/device/KIV_Device.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "extension/net/KIV_Communication.h"

using namespace Quillmark;

KIV_Device::KIV_Device(IHostServiceDirectory* hostContext, KIV_Communication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
    : m_hostContext(hostContext)
    , m_communication(communication)
    , m_deviceId(deviceId)
    , m_deviceRole(deviceRole)
    , m_unitKey(unitKey)
{
}

KIV_Device::~KIV_Device() = default;

tresult KIV_Device::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void KIV_Device::setDeviceRole(int32 role)
{
    m_deviceRole = role;
}

bool KIV_Device::initialize()
{
    return false;
}

bool KIV_Device::isInitialized()
{
    return m_initialized;
}

bool KIV_Device::isShutDown()
{
    return m_shutDown;
}

void KIV_Device::shutdown(int32)
{
    m_shutDown = true;
}

void KIV_Device::resume()
{
    m_shutDown = false;
}
