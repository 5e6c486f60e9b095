/*
 * Switches the host's range selection with one key that can latch it or keep it on only while
 * pressed. input records the press and switchRange applies the delay from othersDelay, with the
 * base's mode timer marking long presses. update follows changes made elsewhere, so that the LED
 * and the hold state match the actual value.
 */
#include "extension/masterunit/wheel/SelectBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

SelectBtn::SelectBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : ModeTimerBtn(hostContext, device, kLedId, kAreaId, kModeTimerTag)
{
    if (sharedValues) {
        m_toolMode = sharedValues->value(JMU_SharedValues::kToolMode);
        m_wheelMode = sharedValues->value(JMU_SharedValues::kWheelMode);
        m_rangeSelect = sharedValues->wheelValue("rangeSelectMode");
    }
    setColour(0, 255, 0);
    joinOthersDelayGroup();
    watch(m_toolMode.get());
    watch(m_wheelMode.get());
    watch(m_rangeSelect.get());
    refreshLed();
}

SelectBtn::~SelectBtn()
{
    unwatch(m_toolMode.get());
    unwatch(m_wheelMode.get());
    unwatch(m_rangeSelect.get());
    leaveOthersDelayGroup();
    setLedState(kLedOff, 0);
}

int32 SelectBtn::toolMode() const
{
    return m_toolMode ? m_toolMode->getValue() : 0;
}

void SelectBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (isModal()) {
        // A hold begun before a dialog opened still ends its range selection on release; other
        // input is ignored meanwhile.
        if (!pressed && held() && m_rangeSelect)
            m_rangeSelect->setValueNotify(0, true);
        return;
    }
    setPressed(pressed);
    if (m_rangeSelect)
        switchRange(pressed);
    refreshLed();
}

// With a delay of 300 and range selection off, a press sets 1 and starts the timer; a release
// before the tick leaves 1, a later one toggles back to 0. A press while it is already on sets 0.
// A negative delay gives 1 on press and 0 on release, and a delay of 0 toggles on the press alone.
void SelectBtn::switchRange(bool pressed)
{
    const int32 delay = othersDelay();
    if (pressed) {
        setHeld(false);
        if (delay >= 1 && m_rangeSelect->getValue() == 0)
            startModeTimer(delay);
    } else if (delay < 0) {
        m_rangeSelect->setValueNotify(0, true);
        return;
    } else {
        stopModeTimer();
        if (!held())
            return;
        setHeld(false);
    }
    // With the value already 0, the toggle below would switch range selection on at the release.
    if (toolMode() == kObjectTool && !pressed && m_rangeSelect->getValue() == 0)
        return;
    if (delay < 0 && m_rangeSelect->getValue() != 0)
        return;
    m_rangeSelect->setValueNotify(m_rangeSelect->getValue() == 0 ? 1 : 0, true);
}

void SelectBtn::refreshLed()
{
    if (!projectActive() || !m_rangeSelect || !m_toolMode) {
        setLedState(kLedOff, 0);
        return;
    }
    if (toolMode() == kRangeTool)
        setColour(255, 0, 0);
    else
        setColour(0, 255, 0);
    setLedState(m_rangeSelect->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void SelectBtn::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    const FUnknown* identity = identityOf(changed);
    // The range selection going away shows what it last held.
    if (message == UValue::kDestroyed && m_rangeSelect && identity == identityOf(m_rangeSelect.get())) {
        refreshLed();
        return;
    }
    if (message != UValue::kChanged)
        return;
    if (m_toolMode && identity == identityOf(m_toolMode.get())) {
        if (m_rangeSelect && m_rangeSelect->getValue() != 0)
            m_rangeSelect->setValueNotify(0, true);
        refreshLed();
        return;
    }
    if (m_rangeSelect && identity == identityOf(m_rangeSelect.get())) {
        // Range selection went off during the press; a held flag left set would let the release
        // toggle it back on.
        if (pressed() && m_rangeSelect->getValue() == 0)
            setHeld(false);
        refreshLed();
    }
}

} // namespace JMU
