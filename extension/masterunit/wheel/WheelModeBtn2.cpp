/*
 * Adapts the wheel-mode key to the event mode by overriding the steps that WheelModeBtn calls from
 * its input, tool and LED handling.
 */
#include "extension/masterunit/wheel/WheelModeBtn2.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kEventSnap = "eventSnapMode";
constexpr const char8* kEventVerticalMove = "selectionVMoveMode";
constexpr const char8* kEventSlip = "eventSlip";

} // namespace

WheelModeBtn2::WheelModeBtn2(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : WheelModeBtn(hostContext, device, sharedValues, kAreaId, kLedId, kEventMode, kModeTimerTag)
{
    // The base constructor's own call could not reach this class's overrides, so the tool colour
    // is first shown here.
    refreshLed();
}

bool WheelModeBtn2::takesInput(bool pressed)
{
    if (!isModal())
        return true;
    // Returning false stops input(), so the end of a hold has to be completed here.
    if (!pressed && held() && hostModeValue(kEventSnap) != 0) {
        restoreBaseMode();
        clearHostMode(kEventSnap);
    }
    return false;
}

bool WheelModeBtn2::switchesTarget()
{
    if (hostModeValue(kEventSnap) != 0 || hostModeValue(kEventSlip) == 0)
        return true;
    // The wheel mode is already written at this point; false makes select() stop before the
    // toggle, leaveOthers() and validateWheelMode().
    clearHostMode(kEventSlip);
    return false;
}

void WheelModeBtn2::leaveOthers(int32 selected)
{
    if (selected == wheelMode())
        return;
    for (const char8* mode : { kEventSnap, kEventVerticalMove, kEventSlip })
        clearHostMode(mode);
}

int32 WheelModeBtn2::baseState() const
{
    return projectActive() ? kLedDim : kLedOff;
}

void WheelModeBtn2::showToolColour()
{
    if (toolMode() == kRangeTool)
        setColour(255, 0, 0);
    else
        setColour(0, 255, 0);
}

void WheelModeBtn2::refreshLed()
{
    showToolColour();
    WheelModeBtn::refreshLed();
}

void WheelModeBtn2::toolChanged()
{
    clearHostMode(kEventSnap);
    clearHostMode(kEventVerticalMove);
    showToolColour();
    setLedState(baseState(), 0);
}

} // namespace JMU
