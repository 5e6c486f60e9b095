/*
 * Makes the control-room level knob, registers it and attaches it. Strip channels stop here, while
 * a new console device makes the knob send its ring again, found through knob() and skipped before
 * build.
 */
#include "extension/faderunit/knobs/MonitorKnobArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/knobs/CRLevelKnob.h"

#include "base/core/object/OPtr.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

int32 MonitorKnobArea::build(
    IHostServiceDirectory* hostContext, KIV_Device* device, [[maybe_unused]] uint8 areaId, UnitValues* unitValues)
{
    // areaId serves this check alone; the element is registered under the knob's own constant.
    QM_ASSERT(areaId == CRLevelKnob::kAreaId, "the level knob lives in knob area 3");
    const OPtr<CRLevelKnob> made = adoptRef(new CRLevelKnob(hostContext, device, unitValues));
    // An element already present keeps its first knob; the new one is still attached.
    if (!findElement(CRLevelKnob::kElementId))
        addElement(CRLevelKnob::kElementId, made.get());
    made->attach();
    return 0;
}

tresult MonitorKnobArea::setChannel(TrackMixer::IMixerObject*)
{
    return 0;
}

tresult MonitorKnobArea::setConsoleDevice(TrackMixer::IConsoleDevice*)
{
    // The device itself isn't passed on, as the knob binds to the control room by other means.
    if (CRLevelKnob* level = knob())
        level->showLevel();
    return 0;
}

CRLevelKnob* MonitorKnobArea::knob() const
{
    return dynamic_cast<CRLevelKnob*>(findElement(CRLevelKnob::kElementId));
}

} // namespace JLU
