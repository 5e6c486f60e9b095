/*
 * Writes an encoder turn into the knob's MFC_Values, which then steps the bound target. The
 * modifier keys go first, since MFC_Values::turn reads them while it handles the turn.
 */
#include "extension/masterunit/knobs/JMU_MfdKnob.h"

#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/knobs/mfcBtn.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

JMU_MfdKnob::JMU_MfdKnob(
    IHostServiceDirectory* hostContext, IControlDevice* unit, uint8 elementId, MultiFunctionDisplayManager* manager)
    : KIV_REncoder(hostContext, unit, elementId)
    , m_manager(manager)
    , m_knob(manager->knob(elementId / mfcBtn::kKeysPerKnob))
{
    QM_ASSERT(elementId % mfcBtn::kKeysPerKnob == 0, "a knob's encoder sits at element 3k");
    setAreaId(JMU_Area::MultiFuncKnobArea);
}

void JMU_MfdKnob::input(int32 value, uint8 modifier)
{
    if (IValue* modifiers = m_manager->modifiers())
        modifiers->setValueNotify(mfcBtn::knobModifiers(modifier), true);
    IValue* turn = m_knob.ownValue(MFC_Values::kTurn);
    if (!turn)
        return;
    // A second turn of 3 steps would find 3 stored already, so 4 is written first without
    // notification and the 3 then differs.
    if (turn->getValue() == value)
        turn->setValueNotify(value + 1, false);
    turn->setValueNotify(value, true);
    // MFC_Values does not watch its turn value, so it is told of the turn directly.
    m_knob.update(turn, MFC_Values::kChangedMessage);
}

} // namespace JMU
