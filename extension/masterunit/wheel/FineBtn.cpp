/*
 * Switches the host's quick zoom from one key, with the "others" delay choosing how. A delay below
 * zero makes the key momentary, zero makes each press toggle, and a larger one also starts the
 * mode timer, so that a long hold is undone on release. The project link calls refreshLed back.
 */
#include "extension/masterunit/wheel/FineBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

FineBtn::FineBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : ModeTimerBtn(hostContext, device, kLedId, kAreaId, kModeTimerTag)
    , m_quickZoom(sharedValues ? sharedValues->wheelValue("quickZoomIn") : nullptr)
{
    setColour(0, 255, 0);
    joinOthersDelayGroup();
    m_projectLink = adoptRef(new ProjectLink(
        hostContext, [this] { refreshLed(); }, nullptr));
    refreshLed();
}

FineBtn::~FineBtn()
{
    // The link's callback captures this key, so the link is left before the key goes.
    m_projectLink->leave(hostContext());
    leaveOthersDelayGroup();
    setLedState(kLedOff, 0);
}

void FineBtn::toggle()
{
    // There is no null check here; input calls this just when the value exists.
    m_quickZoom->setValueNotify(m_quickZoom->getValue() == 0 ? 1 : 0, true);
}

void FineBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive())
        return;
    if (isModal()) {
        if (!pressed && held() && m_quickZoom && m_quickZoom->getValue() != 0) {
            m_quickZoom->setValueNotify(0, true);
            refreshLed();
        }
        return;
    }
    setPressed(pressed);
    const int32 delay = othersDelay();
    if (m_quickZoom) {
        if (pressed) {
            setHeld(false);
            // With a delay of 300, a press while off turns the zoom on and starts the timer. A
            // release at 100 leaves it on, one at 500 finds the key held and toggles it off.
            if (delay >= 1 && m_quickZoom->getValue() == 0)
                startModeTimer(delay);
        } else {
            stopModeTimer();
            if (delay < 0) {
                m_quickZoom->setValueNotify(0, true);
                refreshLed();
                return;
            }
            if (!held())
                return;
        }
        if (delay >= 0 || m_quickZoom->getValue() == 0)
            toggle();
    }
    refreshLed();
}

void FineBtn::refreshLed()
{
    if (!projectActive()) {
        setLedState(kLedOff, 0);
        return;
    }
    if (m_quickZoom)
        setLedState(m_quickZoom->getValue() != 0 ? kLedOn : kLedDim, 0);
}

} // namespace JMU
