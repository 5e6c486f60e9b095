/*
 * Narrows the base class's rule by the port's target, which both overrides ask for anew at each
 * call, so a changed target changes at once what this setting takes.
 */
#include "extension/settings/gpio/KIV_GPIOPortFunction1.h"

#include "extension/settings/gpio/KIV_GPIOPortTarget.h"

using namespace Quillmark;

KIV_GPIOPortFunction1::KIV_GPIOPortFunction1(INewXmlHandler* owner, KIV_GPIOPortTarget* target, uint8 direction,
    uint8 portIndex)
    : KIV_GPIOPortSetupItem(owner, { "Function1", "function1", 15 }, target, direction, portIndex)
{
}

bool KIV_GPIOPortFunction1::accepts(uint8 value)
{
    const uint8 target = targetValue();
    return (target == 1 && value == 0) || (target == 2 && value <= maximum());
}

bool KIV_GPIOPortFunction1::isMeaningful()
{
    const uint8 target = targetValue();
    return target == 1 || target == 2;
}
