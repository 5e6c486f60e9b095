/*
 * Turns the input of one multi-function knob's encoder into value changes: first the shared
 * modifiers, then the knob's own turn value, and last a change message to the knob. Listeners to
 * the turn can therefore read the modifiers that belong to it.
 */
#include "extension/masterunit/JMU_MfdKnob.h"

#include "extension/masterunit/JMU_Area.h"
#include "extension/masterunit/MFC_Values.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kElementsPerKnob = 3;

// The modifiers value: 4 for bit 0 of the unit's modifier byte, 1 for bit 1, 2 for bit 2.
int32 modifiersOf(uint8 modifier)
{
    // Bits 0 and 2 together, a byte of 5, give 4 + 2 = 6.
    return ((modifier & 1) ? 4 : 0) + ((modifier & 2) ? 1 : 0) + ((modifier & 4) ? 2 : 0);
}

} // namespace

JMU_MfdKnob::JMU_MfdKnob(
    IHostServiceDirectory* hostContext, IControlDevice* unit, uint8 elementId, MultiFunctionDisplayManager* manager)
    : KIV_REncoder(hostContext, unit, elementId)
    , m_manager(manager)
    , m_knob(manager->knob(elementId / kElementsPerKnob))
{
    QM_ASSERT(elementId % kElementsPerKnob == 0, "a knob's encoder sits at element 3k");
    setAreaId(JMU_Area::MultiFuncKnobArea);
}

void JMU_MfdKnob::input(int32 value, uint8 modifier)
{
    if (IValue* modifiers = m_manager->modifiers())
        modifiers->setValueNotify(modifiersOf(modifier), true);
    IValue* turn = m_knob.ownValue(MFC_Values::kTurn);
    if (!turn)
        return;
    // A repeated value is first moved by one, with the notify flag false, so that the write below
    // is a real change and two equal turns in a row both count.
    if (turn->getValue() == value)
        turn->setValueNotify(value + 1, false);
    turn->setValueNotify(value, true);
    m_knob.update(turn, MFC_Values::kChangedMessage);
}

} // namespace JMU
