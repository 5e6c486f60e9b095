/*
 * Keeps the registered devices in a dictionary by id, with a list of parked ones beside it, and
 * takes what to call for each unit kind from a factory table. A joining unit goes through
 * createDevice, which tries the parked list before the table, and startDevice then resumes or
 * initializes the device. Lookups and calls into devices hold the read lock, while createDevice,
 * removeDevice and removeAll take the write lock to change the containers. Creating or removing a
 * device also asks the extension for a recheck.
 */
#include "extension/device/KIV_DeviceManager.h"

#include "base/core/string/String.h"
#include "base/core/thread/FReadLockGuard.h"
#include "base/core/thread/FWriteLockGuard.h"
#include "base/modules/host/IHostCommandTable.h"
#include "extension/device/IDeviceRecheck.h"
#include "extension/settings/HostQueries.h"

#include <vector>

using namespace Quillmark;

KIV_DeviceManager::KIV_DeviceManager(IHostServiceDirectory* hostContext, IDeviceRecheck* extension,
    const KIV_DeviceFactoryTable& factories)
    : m_hostContext(hostContext)
    , m_extension(extension)
    , m_factories(factories)
{
    changeHostCommand(true);
    // The table is held by reference, so the destructor walks the same rows again to free what is
    // made here.
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (factory.createShared)
            factory.createShared(hostContext);
    }
    attachToKinds(this);
}

// Works without the lock, so receive threads must have stopped calling in before the registry is
// destroyed.
KIV_DeviceManager::~KIV_DeviceManager()
{
    changeHostCommand(false);
    attachToKinds(nullptr);
    // The devices go before the records they share.
    m_devices.removeAll();
    m_parked.removeAll();
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (factory.destroyShared)
            factory.destroyShared();
    }
}

void KIV_DeviceManager::attachToKinds(KIV_DeviceManager* registry)
{
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (factory.attachRegistry)
            factory.attachRegistry(registry);
    }
}

// Adds and removes the same pair of names, so the destructor undoes the constructor's entry.
// Without a command table in the host it does nothing.
void KIV_DeviceManager::changeHostCommand(bool add)
{
    const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(m_hostContext);
    if (!commands)
        return;
    if (add)
        commands->registerCommand(kCommandCategory, kCommandName);
    else
        commands->removeCommand(kCommandCategory, kCommandName);
}

bool KIV_DeviceManager::createDevice(int32 kindIndex, int32& deviceId, IUnitCommunication* communication,
    int32 deviceRole, uint64 unitKey)
{
    {
        // The inner block ends the read lock before the write lock is requested; asking for it
        // while still reading would block this thread on itself.
        FReadLockGuard reading(m_lock);
        for (const auto& entry : m_devices) {
            if (entry.value->deviceRole() == deviceRole)
                return false;
        }
    }
    FWriteLockGuard writing(m_lock);
    // A returning unit is known by its key alone, so this comes before the kind check: kindIndex
    // is not looked at and no factory runs.
    if (resumeParked(unitKey, deviceId, deviceRole))
        return true;
    if (kindIndex < 0 || kindIndex >= KIV_Device::kKindCount)
        return false;
    // The factory runs under the write lock, so it must not call a registry method that takes the
    // lock.
    const KIV_DeviceFactory::Create create = m_factories[size_t(kindIndex)].create;
    OPtr<KIV_Device> device = create ? create(m_hostContext, communication, m_nextDeviceId, deviceRole, unitKey)
                                     : nullptr;
    if (!device)
        return false;
    if (!m_devices.contains(m_nextDeviceId))
        m_devices.add(m_nextDeviceId, IPtr<KIV_Device>(device.get()));
    // The id advances only on success: when a factory answers null while the next id is 7, the
    // next attempt is offered 7 again.
    deviceId = m_nextDeviceId++;
    setDevicesChanged();
    return true;
}

bool KIV_DeviceManager::resumeParked(uint64 unitKey, int32& deviceId, int32 deviceRole)
{
    for (int32 i = 0; i < m_parked.count(); ++i) {
        KIV_Device* device = m_parked.at(i);
        if (device->unitKey() != unitKey)
            continue;
        // The unit may rejoin with another role than it had when parked.
        device->setDeviceRole(deviceRole);
        if (!m_devices.contains(device->deviceId()))
            m_devices.add(device->deviceId(), IPtr<KIV_Device>(device));
        deviceId = device->deviceId();
        // Removed only once the dictionary holds the device, which keeps it alive through the
        // move. The return that follows keeps the loop from going on with shifted indices.
        m_parked.removeAt(i);
        setDevicesChanged();
        return true;
    }
    return false;
}

void KIV_DeviceManager::removeDevice(int32 deviceId)
{
    // The device goes after the lock is let go: its destructor may look up the other
    // devices.
    IPtr<KIV_Device> dropped;
    // Declared after dropped, so the guard is destroyed first and the reference is let go with the
    // lock free.
    FWriteLockGuard writing(m_lock);
    KIV_Device* device = findDevice(deviceId);
    if (!device)
        return;
    dropped = device;
    // The parked list holds its own reference, so letting go of dropped does not destroy a master
    // unit.
    if (device->deviceKind() == KIV_Device::kMasterUnit) {
        device->shutdown(0);
        m_parked.add(IPtr<KIV_Device>(device));
    }
    m_devices.remove(deviceId);
    setDevicesChanged();
}

// Parks nothing and does not reset the id counter, so a master unit that connects again afterwards
// gets a new device under a new id.
void KIV_DeviceManager::removeAll()
{
    // The containers are empty before the first device goes, which is after the lock is
    // let go: a device's destructor may look up the other devices.
    std::vector<IPtr<KIV_Device>> dropped;
    FWriteLockGuard writing(m_lock);
    for (const auto& entry : m_devices)
        dropped.push_back(entry.value);
    for (const IPtr<KIV_Device>& device : m_parked)
        dropped.push_back(device);
    m_devices.removeAll();
    m_parked.removeAll();
    setDevicesChanged();
}

bool KIV_DeviceManager::shutdownDevice(int32 deviceId, int32 flag)
{
    // The read lock is enough, as the dictionary stays unchanged: the device remains registered
    // and resumeDevice can still find it.
    FReadLockGuard reading(m_lock);
    KIV_Device* device = findDevice(deviceId);
    if (!device)
        return false;
    device->shutdown(flag);
    setDevicesChanged();
    return true;
}

bool KIV_DeviceManager::resumeDevice(int32 deviceId)
{
    FReadLockGuard reading(m_lock);
    KIV_Device* device = findDevice(deviceId);
    if (!device)
        return false;
    device->resume();
    setDevicesChanged();
    return true;
}

bool KIV_DeviceManager::startDevice(int32 deviceId)
{
    FReadLockGuard reading(m_lock);
    KIV_Device* device = findDevice(deviceId);
    if (!device)
        return false;
    if (device->isInitialized())
        device->resume();
    else
        device->initialize();
    return true;
}

int32 KIV_DeviceManager::deviceIdOfRole(int32 deviceRole)
{
    FReadLockGuard reading(m_lock);
    for (const auto& entry : m_devices) {
        if (entry.value->deviceRole() == deviceRole)
            return entry.key;
    }
    // Ids start at 1, so 0 cannot be mistaken for a device.
    return 0;
}

uint8 KIV_DeviceManager::deliver(int32 deviceId, const uint8* item, int32 length, bool fromMonitor)
{
    // Held until onMessage returns, so a handler must not call a method that takes the write lock.
    FReadLockGuard reading(m_lock);
    KIV_Device* device = findDevice(deviceId);
    return device && device->onMessage(item, length, fromMonitor) ? 1 : 0;
}

bool KIV_DeviceManager::isDeviceActive(int32 deviceId)
{
    FReadLockGuard reading(m_lock);
    KIV_Device* device = findDevice(deviceId);
    return device && device->isInitialized() && !device->isShutDown();
}

FUnknown* KIV_DeviceManager::queryDevice(const FUID& interfaceId, int32 deviceRole)
{
    // An id that no row names gets null even if a device would answer to it. The table does not
    // change, so this needs no lock.
    if (!isDeviceInterface(interfaceId))
        return nullptr;
    FReadLockGuard reading(m_lock);
    for (const auto& entry : m_devices) {
        if (entry.value->deviceRole() != deviceRole)
            continue;
        void* found = nullptr;
        if (entry.value->queryInterface(interfaceId, &found) != kResultOk || !found)
            return nullptr;
        // The registry's reference keeps the device, and with it the interface, alive.
        auto* answer = static_cast<FUnknown*>(found);
        answer->release();
        return answer;
    }
    return nullptr;
}

void KIV_DeviceManager::assignHeadAmpChannels(IHostServiceDirectory* hostContext, const HeadAmpConnection* channels,
    int32 count)
{
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (factory.assignHeadAmpChannels)
            factory.assignHeadAmpChannels(hostContext, channels, count);
    }
}

String KIV_DeviceManager::driverDeviceName() const
{
    String name;
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (!factory.driverDeviceName)
            continue;
        // The same string goes through the rows in table order, so a row placed earlier wins over
        // a later one.
        factory.driverDeviceName(name);
        if (!name.isEmpty())
            return name;
    }
    return String();
}

// Compares the ids by value, not by address.
bool KIV_DeviceManager::isDeviceInterface(const FUID& interfaceId) const
{
    for (const KIV_DeviceFactory& factory : m_factories) {
        if (factory.deviceInterface && *factory.deviceInterface == interfaceId)
            return true;
    }
    return false;
}

// The pointer is borrowed and holds only while the caller keeps the lock, unless the caller takes
// a reference as removeDevice does.
KIV_Device* KIV_DeviceManager::findDevice(int32 deviceId)
{
    // A walk, not TDictionary::lookup: readers share the lock, and a lookup that misses
    // writes the dictionary's empty entry.
    for (const auto& entry : m_devices) {
        if (entry.key == deviceId)
            return entry.value;
    }
    return nullptr;
}

// Runs with the registry lock held, so setRecheckPending must not call back into a registry method
// that takes it.
void KIV_DeviceManager::setDevicesChanged()
{
    if (m_extension)
        m_extension->setRecheckPending();
}
