/*
 * Fills the encoder controller with its control-room and multi-function areas; a refresh looks the
 * level knob up anew instead of keeping a pointer to it.
 */
#include "extension/masterunit/knobs/JMU_REncoderCtrl.h"

#include "extension/masterunit/knobs/ControlRoomEncoder.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/knobs/JMU_LevelKnob.h"
#include "extension/masterunit/knobs/MultiFuncKnobEncoder.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

JMU_REncoderCtrl::JMU_REncoderCtrl(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    // The temporary reference ends with this statement, so the controller has to hold one of its
    // own.
    addArea(JMU_Area::ControlRoomArea, adoptRef(new ControlRoomEncoder(hostContext, unit)).get());
    if (!findArea(JMU_Area::MultiFuncKnobArea))
        addArea(JMU_Area::MultiFuncKnobArea, adoptRef(new MultiFuncKnobEncoder(hostContext, unit)).get());
}

void JMU_REncoderCtrl::refresh()
{
    // A missing area, or one of another class, gives null, and the refresh does nothing.
    auto* area = dynamic_cast<ControlRoomEncoder*>(findArea(JMU_Area::ControlRoomArea));
    if (JMU_LevelKnob* knob = area ? area->levelKnob() : nullptr)
        knob->refresh();
}

} // namespace JMU
