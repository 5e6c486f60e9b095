/*
 * Gives the access key a press that writes the keypad's mode directly instead of asking the unit
 * for a display mode; the base class calls it when the key timer fires.
 */
#include "extension/masterunit/keypad/NumKeyModeBtn.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

NumKeyModeBtn::NumKeyModeBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, const Values& values)
    : AccessBtn(hostContext, unit, kNumericKeypad, elementId, elementId, values)
{
}

void NumKeyModeBtn::pressAction()
{
    IValue* mode = pageValue();
    if (!mode)
        return;
    // Setting the mode it already has would be no change, so it takes the detour through
    // retrigger.
    if (mode->getValue() == page())
        retrigger(mode);
    else
        mode->setValueNotify(page(), true);
    restartPulse();
}

} // namespace JMU
