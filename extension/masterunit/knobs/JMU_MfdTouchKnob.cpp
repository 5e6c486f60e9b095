/*
 * Passes the state of a touch sensor to its knob's touch value; MFC_Values ignores turns while
 * that is 0 and, in fine mode, starts the return to coarse when the knob is let go.
 */
#include "extension/masterunit/knobs/JMU_MfdTouchKnob.h"

#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kTouchElementsPerKnob = 3;

} // namespace

JMU_MfdTouchKnob::JMU_MfdTouchKnob(IHostServiceDirectory* hostContext, uint8 elementId, MultiFunctionDisplayManager* manager)
    : KIV_TouchSens(hostContext, elementId)
    , m_touch(manager->getKnobValue(elementId / kTouchElementsPerKnob))
{
    // Element 6 belongs to knob 2; element 7 would also divide to 2, hence the check.
    QM_ASSERT(elementId % kTouchElementsPerKnob == 0, "a knob's touch sensor sits at element 3k");
    setAreaId(JMU_Area::MultiFuncKnobArea);
}

void JMU_MfdTouchKnob::input(int32 value, uint8)
{
    if (m_touch)
        m_touch->setValueNotify(value, true);
}

} // namespace JMU
