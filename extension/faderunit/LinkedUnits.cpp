/*
 * Keeps one LinkedUnits record for the process in a function-local static that create fills and
 * destroyInstance empties, and hands out its units by checked index.
 */
#include "extension/faderunit/LinkedUnits.h"

#include "extension/faderunit/SharedState.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"

#include <memory>

using namespace Quillmark;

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
    // A lookup that found nothing leaves the field null, so a later create with another context
    // can still fill it.
    if (!record->m_registry)
        record->m_registry = lookupHostService<TrackMixer::IConsoleDeviceService>(hostContext);
    return *record;
}

void LinkedUnits::destroyInstance()
{
    // Afterwards instance returns null, and references that create returned no longer point to a
    // live record.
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
    m_units[unitIndex] = unit;
}

} // namespace JLU
