/*
 * Hands out console devices by name and owner, and arranges linked ones into one console.
 * getConsoleDevice makes and registers a device on first demand; later interface calls look their
 * pointer up with registered and refuse one that isn't there. The order of m_devices gives the
 * members of a link group their places, which placeGroup works out again when the members change.
 * Devices call back through forget and scrolled, so the loops that end or scroll them run over a
 * copy.
 */
#include "host/mixer/consoles/HostConsoleDeviceService.h"

#include "host/objects/HostRecord.h"
#include "host/mixer/consoles/HostConsoleDevice.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostConsoleDeviceService::HostConsoleDeviceService(HostMixer& mixer, UpdateHandler& updates, HostRecord& record)
    : m_mixer(mixer)
    , m_updates(updates)
    , m_record(record)
{
}

HostConsoleDeviceService::~HostConsoleDeviceService()
{
    // An ended device leaves through forget, which erases from m_devices; the copy keeps the
    // iteration valid and the devices alive.
    const std::vector<IPtr<HostConsoleDevice>> devices = m_devices;
    for (const IPtr<HostConsoleDevice>& device : devices)
        device->end(false);
}

tresult HostConsoleDeviceService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IConsoleDeviceService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

HostConsoleDevice* HostConsoleDeviceService::findDevice(const std::string& name) const
{
    for (const IPtr<HostConsoleDevice>& device : m_devices) {
        if (device->name() == name)
            return device.get();
    }
    return nullptr;
}

bool HostConsoleDeviceService::closeDevice(const std::string& name)
{
    HostConsoleDevice* device = findDevice(name);
    if (!device)
        return false;
    device->end(true);
    return true;
}

int HostConsoleDeviceService::removeRegistrations()
{
    int removed = 0;
    for (const IPtr<HostConsoleDevice>& device : m_devices)
        removed += device->removeRegistrations();
    return removed;
}

void HostConsoleDeviceService::forget(HostConsoleDevice& device)
{
    auto found = std::find(m_devices.begin(), m_devices.end(), &device);
    if (found == m_devices.end())
        return;
    const int group = device.linkGroup();
    // Keeps a reference over the erase, so that the device is not destroyed while this call still
    // runs.
    IPtr<HostConsoleDevice> keep = *found;
    m_devices.erase(found);
    // The others close up: when the middle one of three leaves, places 0 and 2 of 3 become 0 and 1
    // of 2.
    if (group)
        placeGroup(group);
}

void HostConsoleDeviceService::scrolled(HostConsoleDevice& device)
{
    if (!device.linkGroup())
        return;
    const std::vector<IPtr<HostConsoleDevice>> devices = m_devices;
    for (const IPtr<HostConsoleDevice>& linked : devices) {
        if (linked.get() != &device && linked->linkGroup() == device.linkGroup())
            linked->setScroll(device.scroll());
    }
}

IConsoleDevice* HostConsoleDeviceService::getConsoleDevice(const char8* name, const char16* wideName, const char8* owner)
{
    String text;
    // An empty 8-bit name still wins over the wide one, and so yields no device.
    if (name)
        text.assignUtf8(name);
    else if (wideName)
        text.assign(wideName);
    text.toMultiByte(kCodePageUtf8);
    const std::string deviceName = text.narrowText();
    const std::string ownerName = owner ? owner : "";
    if (deviceName.empty())
        return nullptr;
    HostConsoleDevice* device = findDevice(deviceName);
    if (device && device->owner() != ownerName)
        return nullptr;
    if (!device) {
        OPtr<HostConsoleDevice> made
            = adoptRef(new HostConsoleDevice(deviceName, ownerName, *this, m_mixer, m_updates, m_record));
        // The registry takes its own reference, which keeps the device when made goes out of
        // scope; the addRef below is the caller's.
        m_devices.emplace_back(made.get());
        device = made.get();
        m_record.add("console device " + deviceName + " made for " + ownerName);
    }
    device->addRef();
    return device;
}

HostConsoleDevice* HostConsoleDeviceService::registered(IConsoleDevice* device) const
{
    for (const IPtr<HostConsoleDevice>& entry : m_devices) {
        // Compares addresses without calling through the argument; the cast gives the address of
        // the interface part, which is what callers hold.
        if (device && static_cast<IConsoleDevice*>(entry.get()) == device)
            return entry.get();
    }
    return nullptr;
}

tresult HostConsoleDeviceService::removeWindow(IConsoleDevice* device)
{
    HostConsoleDevice* entry = registered(device);
    if (!entry)
        return kResultFalse;
    entry->closeWindow();
    return kResultOk;
}

tresult HostConsoleDeviceService::showOnMonitor(IConsoleDevice* device, int32 monitor)
{
    HostConsoleDevice* entry = registered(device);
    if (!entry)
        return kResultFalse;
    if (monitor < 0)
        return kInvalidArgument;
    entry->showOnMonitor(monitor);
    return kResultOk;
}

tresult HostConsoleDeviceService::linkDevices(IConsoleDevice* device, IConsoleDevice* other)
{
    HostConsoleDevice* first = registered(device);
    HostConsoleDevice* second = registered(other);
    if (!first || !second)
        return kResultFalse;
    if (first == second)
        return kInvalidArgument;
    const int group = first->linkGroup() ? first->linkGroup() : ++m_lastGroup;
    // Read before the loop, which changes the group of second.
    const int joining = second->linkGroup();
    for (const IPtr<HostConsoleDevice>& entry : m_devices) {
        // Linking a device of group 1 with one of group 2 moves all of group 2 into group 1.
        // Without the test of joining, an unlinked second (group 0) would pull in every other
        // unlinked device.
        if (entry.get() == first || entry.get() == second || (joining && entry->linkGroup() == joining))
            entry->setLink(group, 0, 1);
    }
    // Replaces the provisional place 0 of 1 set in the loop.
    placeGroup(group);
    m_record.add("console device " + first->name() + " linked with " + second->name());
    second->setScroll(first->scroll());
    return kResultOk;
}

tresult HostConsoleDeviceService::makeStandalone(IConsoleDevice* device)
{
    HostConsoleDevice* entry = registered(device);
    if (!entry)
        return kResultFalse;
    const int group = entry->linkGroup();
    entry->setLink(0, 0, 1);
    // Group 0 must not be placed, as that would join all unlinked devices. The entry has already
    // left its group, so just the others are counted.
    if (group)
        placeGroup(group);
    m_record.add("console device " + entry->name() + " standalone");
    return kResultOk;
}

bool HostConsoleDeviceService::isStandalone(IConsoleDevice* device)
{
    HostConsoleDevice* entry = registered(device);
    return !entry || entry->linkGroup() == 0;
}

// Places follow the registry's order, not the order of linking: three members get 0, 1 and 2 of 3.
void HostConsoleDeviceService::placeGroup(int group)
{
    std::vector<HostConsoleDevice*> members;
    for (const IPtr<HostConsoleDevice>& entry : m_devices) {
        if (entry->linkGroup() == group)
            members.push_back(entry.get());
    }
    // A group of one is no link any more.
    if (members.size() == 1) {
        members.front()->setLink(0, 0, 1);
        return;
    }
    for (std::size_t position = 0; position < members.size(); ++position)
        members[position]->setLink(group, static_cast<int>(position), static_cast<int>(members.size()));
}

} // namespace hostsim
