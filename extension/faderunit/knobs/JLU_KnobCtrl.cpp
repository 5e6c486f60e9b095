/*
 * Builds the level knob's area and the sixteen strip areas and routes later changes to them. init
 * adds each area under its id first, and from then on the methods find it again by that id through
 * knobArea, skipping or refusing an id without an area. Channels go to one strip or, when cleared,
 * to all strips; a new console device goes to the level area as well.
 */
#include "extension/faderunit/knobs/JLU_KnobCtrl.h"

#include "extension/faderunit/knobs/CSKnobArea.h"
#include "extension/faderunit/base/KnobArea.h"
#include "extension/faderunit/knobs/MonitorKnobArea.h"

#include "base/core/object/OPtr.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

tresult JLU_KnobCtrl::queryInterface(const FUID& iid, void** obj)
{
    // The slot target is a second base beside the encoder controller, so its id is answered here
    // before the rest goes to KIV_REncoderCtrl.
    if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
        return kResultOk;
    return KIV_REncoderCtrl::queryInterface(iid, obj);
}

void JLU_KnobCtrl::init(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* values,
    IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState)
{
    const OPtr<MonitorKnobArea> level = adoptRef(new MonitorKnobArea);
    addArea(kLevelKnobArea, level.get());
    level->build(hostContext, device, kLevelKnobArea, values);
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        // Strip areas start at id 10: slot 0 has area 10 and slot 15 area 25, clear of the level
        // knob's 3.
        const uint8 areaId = stripAreaId(slot);
        const OPtr<CSKnobArea> strip = adoptRef(new CSKnobArea(hostContext, values));
        addArea(areaId, strip.get());
        strip->build(device, slot, areaId, consoleDevice, stripMap, unitState);
    }
}

tresult JLU_KnobCtrl::setSlotChannel(int32 slot, IMixerObject* channel, int32)
{
    KnobArea* area = knobArea(stripAreaId(slot));
    return area ? area->setChannel(channel) : kInvalidArgument;
}

tresult JLU_KnobCtrl::clearSlots()
{
    tresult result = 1;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        // A null channel is a valid argument that leaves the strip's knobs without one. Each area
        // overwrites the result, so the 1 remains just when no strip area was found.
        if (KnobArea* area = knobArea(stripAreaId(slot)))
            result = area->setChannel(nullptr);
    }
    return result;
}

int32 JLU_KnobCtrl::rebind(IConsoleDevice* consoleDevice)
{
    // The level area's result is dropped; the answer comes from the strip areas alone.
    if (KnobArea* levelArea = knobArea(kLevelKnobArea))
        levelArea->setConsoleDevice(consoleDevice);
    int32 result = 1;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        if (KnobArea* area = knobArea(stripAreaId(slot)))
            result = area->setConsoleDevice(consoleDevice);
    }
    return result;
}

KnobArea* JLU_KnobCtrl::knobArea(uint8 areaId) const
{
    // Id 0 stands for no area and is answered without a lookup.
    return areaId ? dynamic_cast<KnobArea*>(findArea(areaId)) : nullptr;
}

} // namespace JLU
