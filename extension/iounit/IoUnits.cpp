/*
 * Holds the host context and the device registry as two unowned pointers. The lookups all go
 * through rackAt, which asks the registry anew on each call, so without a registry firstRack gives
 * null, countRacks gives 0 and forEachRack visits nothing.
 */
#include "extension/iounit/IoUnits.h"

#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/ITQ16D_Device.h"

using namespace Quillmark;

namespace RUX {

namespace {

IHostServiceDirectory* s_hostContext = nullptr;
KIV_DeviceManager* s_registry = nullptr;

} // namespace

IHostServiceDirectory* IoUnits::extensionHostContext()
{
    return s_hostContext;
}

KIV_DeviceManager* IoUnits::registry()
{
    return s_registry;
}

ITQ16D_Device* IoUnits::rackAt(int32 deviceKey)
{
    return s_registry ? static_cast<ITQ16D_Device*>(s_registry->queryDevice(ITQ16D_Device::iid, deviceKey)) : nullptr;
}

ITQ16D_Device* IoUnits::firstRack()
{
    for (int32 key = kFirstDeviceKey; key <= kLastDeviceKey; ++key) {
        if (ITQ16D_Device* rack = rackAt(key))
            return rack;
    }
    return nullptr;
}

int32 IoUnits::countRacks()
{
    int32 count = 0;
    forEachRack([&count](ITQ16D_Device*) { ++count; });
    return count;
}

void IoUnits::createShared(IHostServiceDirectory* hostContext)
{
    s_hostContext = hostContext;
}

void IoUnits::destroyShared()
{
    // The registry pointer stays as it is; only attachRegistry changes it, and passing null there
    // detaches it.
    s_hostContext = nullptr;
}

void IoUnits::attachRegistry(KIV_DeviceManager* registry)
{
    s_registry = registry;
}

} // namespace RUX
