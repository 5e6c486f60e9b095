/*
 * Adds one touch element for each knob of the display manager, which the unit must already have
 * when this is built.
 */
#include "extension/masterunit/MultiFuncKnobTouchSens.h"

#include "extension/masterunit/JMU_Device.h"
#include "extension/masterunit/JMU_MfdTouchKnob.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/masterunit/mfcBtn.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

MultiFuncKnobTouchSens::MultiFuncKnobTouchSens(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    for (int32 knob = 0; knob < MultiFunctionDisplayManager::kKnobCount; ++knob) {
        // Elements are spaced by the keys of a knob, so knob 2 sits at 2 * kKeysPerKnob; the
        // product must fit in eight bits.
        const uint8 element = uint8(knob * mfcBtn::kKeysPerKnob);
        addElement(element, adoptRef(new JMU_MfdTouchKnob(hostContext, element, unit->displayManager())).get());
    }
}

} // namespace JMU
