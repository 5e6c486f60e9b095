/*
 * Keeps a touch area per strip and routes channels from the mixer window to the fader sensor
 * inside it. init creates the areas; shutdown, setSlotChannel and clearSlots then find them
 * through stripArea and pass over strips that have none.
 */
#include "extension/faderunit/faders/JLU_TouchSensCtrl.h"

#include "extension/faderunit/faders/CSTouchSensArea.h"
#include "extension/faderunit/faders/FaderTouchSens.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

tresult JLU_TouchSensCtrl::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return KIV_TouchSensCtrl::queryInterface(iid, obj);
}

void JLU_TouchSensCtrl::init(IHostServiceDirectory* hostContext, UnitValues* values, StripMap* stripMap)
{
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        // Makes a repeated init harmless: an area already there keeps its sensors and is not built
        // again.
        if (findArea(stripAreaId(strip)))
            continue;
        const OPtr<CSTouchSensArea> area = adoptRef(new CSTouchSensArea);
        addArea(stripAreaId(strip), area.get());
        area->build(hostContext, strip, values, stripMap);
    }
}

int32 JLU_TouchSensCtrl::shutdown()
{
    int32 result = 1;
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        if (CSTouchSensArea* area = stripArea(strip))
            result = area->releaseAll();
    }
    return result;
}

tresult JLU_TouchSensCtrl::setSlotChannel(int32 slot, IMixerObject* channel, int32)
{
    CSTouchSensArea* area = stripArea(slot);
    // A missing area and an area without a fader sensor both end as a null sensor, so one test
    // covers both.
    FaderTouchSens* sensor = area ? area->faderSensor() : nullptr;
    if (!sensor)
        return kInvalidArgument;
    return sensor->setChannel(channel);
}

tresult JLU_TouchSensCtrl::clearSlots()
{
    tresult result = 1;
    for (int32 strip = 0; strip < kSlotCount; ++strip) {
        CSTouchSensArea* area = stripArea(strip);
        if (!area)
            continue;
        // Set before the sensor is looked up, so an area without a fader sensor still counts as
        // success.
        result = kResultOk;
        if (FaderTouchSens* sensor = area->faderSensor())
            sensor->setChannel(nullptr);
    }
    return result;
}

CSTouchSensArea* JLU_TouchSensCtrl::stripArea(int32 strip) const
{
    // Strip 0 gives area id 10 and strip 15 gives 25; a strip outside the range gives 0, which
    // skips the lookup.
    const uint8 areaId = stripAreaId(strip);
    return areaId ? dynamic_cast<CSTouchSensArea*>(findArea(areaId)) : nullptr;
}

} // namespace JLU
