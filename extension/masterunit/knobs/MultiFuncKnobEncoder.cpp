/*
 * Gives each multi-function knob its JMU_MfdKnob encoder, bound to the unit's display manager.
 */
#include "extension/masterunit/knobs/MultiFuncKnobEncoder.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/knobs/JMU_MfdKnob.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/knobs/mfcBtn.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JMU {

MultiFuncKnobEncoder::MultiFuncKnobEncoder(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    for (int32 knob = 0; knob < MultiFunctionDisplayManager::kKnobCount; ++knob) {
        // Stepping by kKeysPerKnob gives an encoder the element number of its knob's push key, so
        // knob 2 gets element 6.
        const uint8 element = uint8(knob * mfcBtn::kKeysPerKnob);
        addElement(element, adoptRef(new JMU_MfdKnob(hostContext, unit, element, unit->displayManager())).get());
    }
}

} // namespace JMU
