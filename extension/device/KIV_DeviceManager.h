#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"
#include "base/core/thread/FRwLock.h"
#include "extension/device/KIV_DeviceFactory.h"

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
} // namespace Quillmark

class IDeviceRecheck;

// The device of every connected console unit, by the device id the registry gives it (from
// 1, never reused). Devices are made by the factory of their unit kind. A master unit that
// goes away is kept parked and comes back under its old id when a unit with the same unit
// key connects again; other devices are dropped. The registry also lists the host command
// ("VORDA", "Come Here Mouse") that a fader unit's user key may be given.
//
// Receive threads deliver items under the read lock, so a device is never destroyed while
// one of its items is decoded; creation and removal run on the main thread under the write
// lock, which is not re-entrant. Lock order: registry, then the extension object, then a
// session.
class KIV_DeviceManager {
public:
    static constexpr const Quillmark::char8* kCommandCategory = "VORDA";
    static constexpr const Quillmark::char8* kCommandName = "Come Here Mouse";

    // Lists the host command and makes the records that the devices of each kind share.
    // The extension, told of every change of the devices, may be null; the factories must
    // outlive the registry.
    KIV_DeviceManager(Quillmark::IHostServiceDirectory* hostContext, IDeviceRecheck* extension,
        const KIV_DeviceFactoryTable& factories = emptyDeviceFactories());
    // Takes the host command out of the list again, drops the devices still held and then
    // lets each kind's shared records go.
    ~KIV_DeviceManager();
    KIV_DeviceManager(const KIV_DeviceManager&) = delete;
    KIV_DeviceManager& operator=(const KIV_DeviceManager&) = delete;

    // Registers the device of a unit that joined: a parked device with the same unit key
    // under its old id, else a new device of the kind under the next id, written to
    // deviceId. False when a device with the role is registered (the caller then works with
    // that one), for an unknown kind, or when no device could be made.
    bool createDevice(Quillmark::int32 kindIndex, Quillmark::int32& deviceId, IUnitCommunication* communication,
        Quillmark::int32 deviceRole, Quillmark::uint64 unitKey);
    // Drops the device; a master unit is shut down and parked instead.
    void removeDevice(Quillmark::int32 deviceId);
    // Drops every registered and every parked device.
    void removeAll();
    // False when no device has the id.
    bool shutdownDevice(Quillmark::int32 deviceId, Quillmark::int32 flag);
    // False when no device has the id.
    bool resumeDevice(Quillmark::int32 deviceId);
    // Under the read lock: a new device's start, its resume when it is initialized already
    // (a parked device that came back), else its initialize. False when no device has the
    // id.
    bool startDevice(Quillmark::int32 deviceId);
    // The id of the registered device with the role; 0 when there is none.
    Quillmark::int32 deviceIdOfRole(Quillmark::int32 deviceRole);
    // Hands one received item to its device; the device's answer, 0 when there is none.
    Quillmark::uint8 deliver(Quillmark::int32 deviceId, const Quillmark::uint8* item, Quillmark::int32 length,
        bool fromMonitor);
    // Whether the device exists, is initialized and is not shut down.
    bool isDeviceActive(Quillmark::int32 deviceId);
    // The device interface of the first device with the role, without a reference for the
    // caller: valid while the device is registered. Null when that device lacks it or when
    // the id is no unit kind's device interface.
    Quillmark::FUnknown* queryDevice(const Quillmark::FUID& interfaceId, Quillmark::int32 deviceRole);
    // Gives the devices of every kind that takes head amps the channels of the list, on the
    // main thread.
    void assignHeadAmpChannels(Quillmark::IHostServiceDirectory* hostContext, const HeadAmpConnection* channels,
        Quillmark::int32 count);
    // The name that the first kind offering one gives for the host's audio driver; empty
    // when none does.
    Quillmark::String driverDeviceName() const;
    // The factory table the registry was made with: its rows are the unit kinds.
    const KIV_DeviceFactoryTable& factories() const { return m_factories; }

private:
    // Under a lock of the caller's. Null when no device has the id.
    KIV_Device* findDevice(Quillmark::int32 deviceId);
    bool isDeviceInterface(const Quillmark::FUID& interfaceId) const;
    // Under the write lock: moves the parked device with the unit key back into the
    // dictionary; false when there is none.
    bool resumeParked(Quillmark::uint64 unitKey, Quillmark::int32& deviceId, Quillmark::int32 deviceRole);
    // Tells the extension object to check the connected units again, under its lock.
    void setDevicesChanged();
    void changeHostCommand(bool add);
    // Hands registry to the kinds that follow it.
    void attachToKinds(KIV_DeviceManager* registry);

    Quillmark::IHostServiceDirectory* m_hostContext;
    IDeviceRecheck* m_extension;
    const KIV_DeviceFactoryTable& m_factories;
    Quillmark::int32 m_nextDeviceId { 1 };
    Quillmark::TDictionary<Quillmark::int32, Quillmark::IPtr<KIV_Device>> m_devices;
    Quillmark::TArray<Quillmark::IPtr<KIV_Device>> m_parked { 0, 10 };
    Quillmark::FRwLock m_lock { "FRwLock" };
};
