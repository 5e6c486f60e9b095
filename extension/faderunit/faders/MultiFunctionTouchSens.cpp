/*
 * Turns the touch events of a knob sensor into a flag in the unit's shared values, so sensor and
 * knob need no direct link. The row chosen at construction and the strip together select the flag.
 */
#include "extension/faderunit/faders/MultiFunctionTouchSens.h"

#include "extension/faderunit/base/StripSlotTarget.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

MultiFunctionTouchSens::MultiFunctionTouchSens(IHostServiceDirectory* hostContext, uint8 elementId,
    UnitValues* values, int32 strip, bool upperRow)
    : KIV_TouchSens(hostContext, elementId)
    , m_values(values)
    , m_strip(uint8(strip))
    , m_upperRow(upperRow)
{
    QM_ASSERT(strip >= 0 && strip < StripSlotTarget::kSlotCount, "strip index out of range");
    setAreaId(StripSlotTarget::stripAreaId(strip));
}

void MultiFunctionTouchSens::input(int32 value, uint8)
{
    const bool touched = value != 0;
    // A release must pass even while modal, or a touch begun before the host became modal would
    // leave its flag set.
    if ((touched && isModal()) || !m_values)
        return;
    const UnitValues::StripArray row = m_upperRow ? UnitValues::knobTouchA : UnitValues::knobTouchB;
    if (IValue* flag = m_values->stripFlag(row, m_strip))
        flag->setValueNotify(touched ? 1 : 0, true);
}

} // namespace JLU
