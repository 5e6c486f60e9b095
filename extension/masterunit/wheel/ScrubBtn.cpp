/*
 * Switches the host's scrub mode with one key whose first press latches it on. m_latched spans
 * presses: the press that turns scrubbing on sets it, and the following press or the end of the
 * last project clears it.
 */
#include "extension/masterunit/wheel/ScrubBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

ScrubBtn::ScrubBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_scrub(sharedValues ? sharedValues->wheelValue("scrubMode") : nullptr)
{
    setColour(0, 255, 0);
    m_projectLink = adoptRef(new ProjectLink(
        hostContext, [this] { refreshLed(); }, nullptr, [this] { projectEnded(); }));
    refreshLed();
}

ScrubBtn::~ScrubBtn()
{
    // The link's callbacks capture this key, so it leaves before the key is gone.
    m_projectLink->leave(hostContext());
    setLedState(kLedOff, 0);
}

void ScrubBtn::projectEnded()
{
    if (projectActive())
        return;
    setLedState(kLedOff, 0);
    if (m_scrub)
        m_scrub->setValueNotify(0, true);
    m_latched = false;
}

void ScrubBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive() || (pressed && isModal()))
        return;
    if (m_scrub) {
        // From off, a press sets 1 and latches, its release changes nothing, the next press only
        // unlatches and that release sets 0. Scrubbing switched on elsewhere is not latched, so a
        // press turns it off at once.
        if (pressed && m_latched) {
            m_latched = false;
            return;
        }
        if (pressed && m_scrub->getValue() == 0) {
            m_scrub->setValueNotify(1, true);
            m_latched = true;
        } else if (!m_latched && m_scrub->getValue() != 0) {
            m_scrub->setValueNotify(0, true);
        }
    }
    refreshLed();
}

void ScrubBtn::refreshLed()
{
    if (!projectActive() || !m_scrub) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(m_scrub->getValue() != 0 ? kLedOn : kLedDim, 0);
}

} // namespace JMU
