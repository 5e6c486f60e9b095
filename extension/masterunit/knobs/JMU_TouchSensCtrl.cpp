/*
 * Gives the touch controller its one area, the multi-function knobs' sensors, at construction; the
 * temporary reference to it ends with that statement.
 */
#include "extension/masterunit/knobs/JMU_TouchSensCtrl.h"

#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/MultiFuncKnobTouchSens.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

JMU_TouchSensCtrl::JMU_TouchSensCtrl(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    addArea(JMU_Area::MultiFuncKnobArea, adoptRef(new MultiFuncKnobTouchSens(hostContext, unit)).get());
}

} // namespace JMU
