/*
 * Turns a push or release of a strip knob into 1 or 0 in one of the unit's two per-strip flag
 * arrays, with the choice of upper or lower knob fixing both the element number and the array.
 */
#include "extension/faderunit/buttons/strip/CSMFKnobButton.h"

#include "extension/faderunit/core/UnitValues.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

CSMFKnobButton::CSMFKnobButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId,
    int32 stripIndex, bool firstKnob, UnitValues* unitValues)
    : KIV_Button(hostContext, device, firstKnob ? kUpperElement : kLowerElement, areaId, 0, 0, 0, nullptr, nullptr)
    , m_stripIndex(stripIndex)
    , m_firstKnob(firstKnob)
    , m_unitValues(unitValues)
{
    QM_ASSERT(unitValues, "a knob switch needs its unit's values");
}

void CSMFKnobButton::input(int32 value, uint8)
{
    // The modal test applies to a non-zero value only, so a flag set before the host went modal
    // still returns to 0 on release.
    if ((value && isModal()) || m_stripIndex < 0 || m_stripIndex >= UnitValues::kStripCount)
        return;
    const UnitValues::StripArray array = m_firstKnob ? UnitValues::knobSwitchA : UnitValues::knobSwitchB;
    if (IValue* flag = m_unitValues->stripFlag(array, m_stripIndex))
        flag->setValueNotify(value ? 1 : 0, true);
}

} // namespace JLU
