/*
 * Fills a strip's area with its three touch sensors and can release them all together; build may
 * run again, since it looks up each element id before making a sensor.
 */
#include "extension/faderunit/faders/CSTouchSensArea.h"

#include "extension/faderunit/faders/FaderTouchSens.h"
#include "extension/faderunit/faders/MultiFunctionTouchSens.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <array>

using namespace Quillmark;

namespace {

// The sensors in the order of a release.
constexpr std::array<uint8, 3> kTouchAreaElements { JLU::FaderTouchSens::kElementId,
    JLU::MultiFunctionTouchSens::kUpperElement, JLU::MultiFunctionTouchSens::kLowerElement };

} // namespace

namespace JLU {

void CSTouchSensArea::build(IHostServiceDirectory* hostContext, int32 strip, UnitValues* values, StripMap* stripMap)
{
    for (const bool upper : { true, false }) {
        const uint8 elementId = upper ? MultiFunctionTouchSens::kUpperElement : MultiFunctionTouchSens::kLowerElement;
        // The temporary pointer gives up its reference at the end of the statement, so the sensor
        // lives on through the area's own.
        if (!findElement(elementId))
            addElement(elementId,
                adoptRef(new MultiFunctionTouchSens(hostContext, elementId, values, strip, upper)).get());
    }
    // A fader sensor already there is left as it is and is not initialized a second time.
    if (findElement(FaderTouchSens::kElementId))
        return;
    const OPtr<IUpdateHandler> updateHandler = lookupHostService<IUpdateHandler>(hostContext);
    const OPtr<FaderTouchSens> fader
        = adoptRef(new FaderTouchSens(hostContext, strip, values, stripMap, updateHandler.get()));
    addElement(FaderTouchSens::kElementId, fader.get());
    fader->initialize();
}

int32 CSTouchSensArea::releaseAll()
{
    // The fader is released first, then the upper and the lower knob. Sensors not built yet are
    // skipped, so the call does no harm before build.
    for (uint8 elementId : kTouchAreaElements) {
        if (KIV_Command* sensor = findElement(elementId))
            sensor->input(0, 0);
    }
    return 0;
}

FaderTouchSens* CSTouchSensArea::faderSensor() const
{
    // The cast gives null for a missing element as well as for one of another type.
    return dynamic_cast<FaderTouchSens*>(findElement(FaderTouchSens::kElementId));
}

} // namespace JLU
