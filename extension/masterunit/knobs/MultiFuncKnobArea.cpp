/*
 * Fills the area with one mfcBtn per element, all bound to the unit's display manager.
 */
#include "extension/masterunit/knobs/MultiFuncKnobArea.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/masterunit/knobs/mfcBtn.h"

using namespace Quillmark;

namespace JMU {

MultiFuncKnobArea::MultiFuncKnobArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    constexpr int32 kKeys = MultiFunctionDisplayManager::kKnobCount * mfcBtn::kKeysPerKnob;
    // A key works out its knob and its role from the element number alone: element 7 is key 1 of
    // knob 2.
    for (int32 element = 0; element < kKeys; ++element)
        addKey(uint8(element), adoptRef(new mfcBtn(hostContext, uint8(element), unit->displayManager(), unit)), false);
}

} // namespace JMU
