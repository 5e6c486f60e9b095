/*
 * Keeps one process-wide record of the fader units present and the console-device registry, and
 * uses both to link or separate the units' console devices. The record has to be created before
 * the static queries give anything useful: until then the registry is null, no device is found and
 * updateLinks does nothing. Which units count as linked is not stored here but read from
 * SharedState on each call, so updateLinks has to run again after a link flag changes.
 */
#include "extension/faderunit/core/LinkedUnits.h"

#include "extension/faderunit/core/SharedState.h"

#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"

#include <cstdio>
#include <memory>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IConsoleDeviceService;

namespace JLU {

namespace {

std::unique_ptr<LinkedUnits>& linkedUnitsRecord()
{
    static std::unique_ptr<LinkedUnits> record;
    return record;
}

} // namespace

LinkedUnits* LinkedUnits::instance()
{
    return linkedUnitsRecord().get();
}

LinkedUnits& LinkedUnits::create(IHostServiceDirectory* hostContext)
{
    std::unique_ptr<LinkedUnits>& record = linkedUnitsRecord();
    if (!record)
        record = std::make_unique<LinkedUnits>();
    // Tested apart from the record's creation, so a call that found no registry can be followed by
    // another that fills it in, while a registry already held is kept.
    if (!record->m_registry)
        record->m_registry = lookupHostService<TrackMixer::IConsoleDeviceService>(hostContext);
    return *record;
}

void LinkedUnits::destroyInstance()
{
    linkedUnitsRecord().reset();
}

JLU* LinkedUnits::unit(int32 unitIndex) const
{
    if (!SharedState::isUnitIndex(unitIndex))
        return nullptr;
    return m_units[unitIndex];
}

void LinkedUnits::setUnit(int32 unitIndex, JLU* unit)
{
    if (!SharedState::isUnitIndex(unitIndex))
        return;
    // The pointer is stored without ownership, so a unit has to be replaced by null here before it
    // is freed; otherwise unit() would hand out a dangling pointer.
    m_units[unitIndex] = unit;
}

void LinkedUnits::updateLinks(int32 unitIndex)
{
    IConsoleDeviceService* service = consoleDeviceService();
    const OPtr<IConsoleDevice> device = consoleDeviceOf(unitIndex);
    if (!service || !device)
        return;
    SharedState& state = SharedState::instance();
    if (!state.isLinked(unitIndex)) {
        // Asking first spares a device that already stands alone a second separation.
        if (!service->isStandalone(device.get()))
            service->makeStandalone(device.get());
        return;
    }
    // Links pairwise from this unit to each other linked one: with units 0 and 2 linked, a call
    // for 0 joins device 0 with device 2 and passes over 1.
    for (int32 other = 0; other < kUnitCount; ++other) {
        if (other == unitIndex || !state.isLinked(other))
            continue;
        if (const OPtr<IConsoleDevice> linked = consoleDeviceOf(other))
            service->linkDevices(device.get(), linked.get());
    }
}

int32 LinkedUnits::firstLinkedUnit()
{
    return linkedEdgeUnit(true);
}

int32 LinkedUnits::lastLinkedUnit()
{
    return linkedEdgeUnit(false);
}

int32 LinkedUnits::linkedEdgeUnit(bool first)
{
    SharedState& state = SharedState::instance();
    const LinkedUnits* units = LinkedUnits::instance();
    for (int32 step = 0; units && step < kUnitCount; ++step) {
        // Counting from the end, steps 0, 1, 2 visit the indexes 2, 1, 0, so the first hit is the
        // highest.
        const int32 index = first ? step : kUnitCount - 1 - step;
        if (units->unit(index) && state.isLinked(index))
            return index;
    }
    // This 0 looks the same as a hit on unit 0, so callers cannot tell from it that no unit is
    // linked.
    return 0;
}

IConsoleDeviceService* LinkedUnits::consoleDeviceService()
{
    const LinkedUnits* units = LinkedUnits::instance();
    return units ? units->registry() : nullptr;
}

OPtr<IConsoleDevice> LinkedUnits::consoleDeviceOf(int32 unitIndex)
{
    IConsoleDeviceService* service = consoleDeviceService();
    if (!service || !SharedState::isUnitIndex(unitIndex))
        return nullptr;
    char8 name[32];
    // Device names count from 1: unit index 0 gives the name ending in 1, index 2 the one ending
    // in 3.
    std::snprintf(name, sizeof(name), kConsoleDeviceFormat, unitIndex + 1);
    String wideName(name);
    return adoptRef(service->getConsoleDevice(name, wideName.wideText(), kConsoleDeviceOwner));
}

} // namespace JLU
