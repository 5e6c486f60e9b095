/*
 * Holds one monitor number per fader unit and carries the numbers to and from the host's stored
 * state. Loading and saving reach the host through the directory that initialize keeps, so they
 * belong between initialize and terminate. The getter and setter work on the array alone and need
 * no host.
 */
#include "extension/module/ExtensionSetup.h"

#include "base/modules/host/IHostAttributeAccess.h"

#include <cstdio>

using namespace Quillmark;

// Loading and saving both build their keys here, so a changed format would no longer find numbers
// already stored. Unit 2 gives "FD Monitor2", 11 characters and the terminator, which fits the 16.
void ExtensionSetup::monitorKey(int32 unit, char8 (&key)[16])
{
    std::snprintf(key, sizeof key, "FD Monitor%d", static_cast<int>(unit));
}

tresult ExtensionSetup::queryInterface(const FUID& iid, void** obj)
{
    // FUnknown is reachable through several bases; the cast settles on the IPluginBase one, so
    // each such query yields the same pointer.
    if (answerInterface<IPluginBase>(iid, this, obj)
        || answerInterface<FUnknown>(iid, static_cast<IPluginBase*>(this), obj)
        || answerInterface<IPlugDevice>(iid, this, obj)
        || answerInterface<IExtensionSetup>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

tresult ExtensionSetup::initialize(FUnknown* context)
{
    // Adopt takes over the reference the query already added, without adding another.
    m_serviceDirectory = OPtr<IHostServiceDirectory>(queryInterfaceOf<IHostServiceDirectory>(context), Adopt);
    return m_serviceDirectory ? kResultOk : kResultFalse;
}

tresult ExtensionSetup::terminate()
{
    m_serviceDirectory = nullptr;
    return kResultOk;
}

// A unit whose key the container lacks keeps its number.
void ExtensionSetup::loadState(FUnknown* container)
{
    const OPtr<IHostAttributeAccess> access = lookupHostService<IHostAttributeAccess>(m_serviceDirectory.get());
    if (!access)
        return;
    for (int32 unit = 0; unit < kFaderUnitCount; ++unit) {
        char8 key[16];
        monitorKey(unit, key);
        int32 value = 0;
        if (access->getIntAttribute(container, key, &value))
            m_monitors[unit] = value;
    }
}

void ExtensionSetup::saveState(FUnknown* container)
{
    const OPtr<IHostAttributeAccess> access = lookupHostService<IHostAttributeAccess>(m_serviceDirectory.get());
    if (!access)
        return;
    // Writes all units, so an untouched object stores 1, 2 and 3.
    for (int32 unit = 0; unit < kFaderUnitCount; ++unit) {
        char8 key[16];
        monitorKey(unit, key);
        access->setIntAttribute(container, key, m_monitors[unit]);
    }
}

int32 ExtensionSetup::getMonitor(int32 index)
{
    return isUnit(index) ? m_monitors[index] : 0;
}

void ExtensionSetup::setMonitor(int32 index, int32 number)
{
    // Only the index is checked; the number is kept as given.
    if (isUnit(index))
        m_monitors[index] = number;
}

// Compared unsigned, as the host may hand any 32-bit value.
bool ExtensionSetup::isUnit(int32 index)
{
    // An index of -1 becomes 4294967295, so one comparison rejects negative and too large values
    // alike.
    return static_cast<uint32>(index) < static_cast<uint32>(kFaderUnitCount);
}
