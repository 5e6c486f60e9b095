/*
 * Selects a wheel mode and switches the host mode that belongs to it. input() decides whether a
 * press or release acts and which mode it selects, and select() then writes the shared wheel mode
 * before it switches the host mode and cleans up. Each key watches that shared value, so a
 * selection by one key also updates the LEDs of the others. The virtual steps let a derived key
 * change single rules while the sequence stays the same.
 */
#include "extension/masterunit/wheel/WheelModeBtn.h"

#include "extension/device/controls/ProjectLink.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

WheelModeBtn::WheelModeBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    uint8 elementId)
    : WheelModeBtn(hostContext, device, sharedValues, kAreaId, elementId, elementId, kModeTimerTag)
{
    // Checked only in the public constructor; the one it delegates to also takes the modes of
    // derived keys.
    QM_ASSERT(elementId == kShuttleMode || elementId == kScrollMode || elementId == kZoomMode || elementId == kGainKey,
        "a wheel-mode key is shuttle, scroll, zoom or gain");
}

WheelModeBtn::WheelModeBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    uint8 areaId, uint8 ledId, int32 keyMode, int32 timerTag)
    : ModeTimerBtn(hostContext, device, ledId, areaId, timerTag)
    , JMU_WheeMode(hostContext, sharedValues)
    , m_keyMode(keyMode)
{
    setColour(0, 255, 0);
    joinOthersDelayGroup();
    watch(toolModeValue());
    watch(wheelModeValue());
    m_projectLink = adoptRef(new ProjectLink(hostContext, nullptr, nullptr, [this] { projectEnded(); }));
    refreshLed();
}

WheelModeBtn::~WheelModeBtn()
{
    m_projectLink->leave(Jmu_Btn::hostContext());
    unwatch(toolModeValue());
    unwatch(wheelModeValue());
    leaveOthersDelayGroup();
    setLedState(kLedOff, 0);
}

int32 WheelModeBtn::baseState() const
{
    return keyMode() == kGainKey && toolMode() == kRangeTool ? kLedOff : kLedDim;
}

void WheelModeBtn::projectEnded()
{
    if (projectActive())
        return;
    setLedState(kLedOff, 0);
    // Limited to the scroll key, so that the four wheel-mode keys do not each set it.
    if (keyMode() == kScrollMode)
        setHostMode("posMode");
}

bool WheelModeBtn::takesInput(bool pressed)
{
    return !(keyMode() == kGainKey && toolMode() == kRangeTool) && !(pressed && isModal());
}

void WheelModeBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive() || !takesInput(pressed))
        return;
    setPressed(pressed);
    const int32 delay = othersDelay();
    int32 selected = keyMode();
    if (pressed) {
        setHeld(false);
        if (wheelModeValue()) {
            // Remembered before select() overwrites the value, as a release after a hold goes back
            // to it.
            m_savedMode = wheelMode();
            if (delay >= 1 && keyMode() != m_savedMode)
                startModeTimer(delay);
        }
    } else {
        stopModeTimer();
        // A negative delay means momentary, so each release goes on. Otherwise a release before
        // the hold is a tap and leaves the mode latched.
        if (delay >= 0 && !held())
            return;
        selected = m_savedMode;
    }
    select(selected, pressed);
}

void WheelModeBtn::select(int32 selected, bool pressed)
{
    const int32 delay = othersDelay();
    if (IValue* mode = wheelModeValue()) {
        const int32 current = mode->getValue();
        // Another key has taken over during the hold: with scroll (3) held and zoom (5) pressed,
        // the value is 5 and releasing scroll must not disturb it.
        if (delay < 0 && !pressed && current != keyMode())
            return;
        mode->setValueNotify(selected == current ? 0 : selected, true);
    }
    const char8* target = targetOf(selected);
    if (!hostMode(target) || !switchesTarget())
        return;
    if (delay >= 0 || wheelMode() != keyMode() || pressed)
        toggleHostMode(target);
    else
        clearHostMode(target);
    leaveOthers(selected);
    validateWheelMode();
    refreshLed();
}

const char8* WheelModeBtn::targetOf(int32 selected)
{
    if (hostModeValue("rangeSelectMode") == 0 || selected != kZoomMode)
        return modeName(selected);
    // Makes the release after a hold name the same target again. From mode 0 the press sets 5 and
    // toggles the temporary zoom on; the release then selects 5, which equals the current mode, so
    // the value drops to 0 and the zoom is toggled back. With 0 still saved, the release would
    // address mode 0's target instead.
    m_savedMode = keyMode();
    return "tmp:hZoomMode";
}

void WheelModeBtn::leaveOthers(int32 selected)
{
    // Differs when a press has deselected its own mode: selecting 3 while 3 is current writes 0,
    // so the family of 3 is cleared.
    if (selected != 0 && selected != wheelMode())
        clearWheelMode(selected);
}

void WheelModeBtn::toolChanged()
{
    clearWheelMode(keyMode());
    setLedState(baseState(), 0);
}

void WheelModeBtn::refreshLed()
{
    if (!projectActive()) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(wheelMode() == keyMode() ? kLedOn : baseState(), 0);
}

void WheelModeBtn::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    const FUnknown* identity = identityOf(changed);
    if (wheelModeValue() && identity == identityOf(wheelModeValue())) {
        refreshLed();
        return;
    }
    if (toolModeValue() && identity == identityOf(toolModeValue()))
        toolChanged();
}

} // namespace JMU
