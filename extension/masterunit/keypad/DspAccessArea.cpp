/*
 * Fills the area with six access keys that share the unit's display page and sub-page values, so a
 * press on one key shows on the LEDs of the others.
 */
#include "extension/masterunit/keypad/DspAccessArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kDspKeys = 6;

} // namespace

DspAccessArea::DspAccessArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
{
    const AccessBtn::Values values { unit->sharedValues().value(JMU_SharedValues::kDisplayPage),
        unit->sharedValues().value(JMU_SharedValues::kDspSubPage), nullptr };
    // The element doubles as the page number; the key value stays null because the keypad's kind
    // alone uses it.
    for (uint8 element = 0; element < kDspKeys; ++element)
        addKey(element, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::DspAccessArea, element, element, values)),
            true);
}

} // namespace JMU
