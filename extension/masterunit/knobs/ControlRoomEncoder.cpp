/*
 * Builds an area around a single level knob, wired to the unit's shared values and display, and
 * finds it again by its element id.
 */
#include "extension/masterunit/knobs/ControlRoomEncoder.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/knobs/JMU_LevelKnob.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

ControlRoomEncoder::ControlRoomEncoder(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    // unit is dereferenced here and must not be null.
    addElement(JMU_LevelKnob::kElementId,
        adoptRef(new JMU_LevelKnob(hostContext, unit, &unit->sharedValues(), unit->displayBitmap())).get());
}

JMU_LevelKnob* ControlRoomEncoder::levelKnob() const
{
    return dynamic_cast<JMU_LevelKnob*>(findElement(JMU_LevelKnob::kElementId));
}

} // namespace JMU
