/*
 * Ties the second function to the target and the first function, both asked anew at each call.
 */
#include "extension/settings/gpio/KIV_GPIOPortFunction2.h"

#include "extension/settings/gpio/KIV_GPIOPortFunction1.h"
#include "extension/settings/gpio/KIV_GPIOPortTarget.h"

using namespace Quillmark;

KIV_GPIOPortFunction2::KIV_GPIOPortFunction2(INewXmlHandler* owner, KIV_GPIOPortTarget* target,
    KIV_GPIOPortFunction1* function1, uint8 direction, uint8 portIndex)
    : KIV_GPIOPortSetupItem(owner, { "Function2", "function2", 70 }, target, direction, portIndex)
    , m_function1(function1)
{
}

bool KIV_GPIOPortFunction2::accepts(uint8 value)
{
    // With target 1 and a first function of 0, 70 passes and 71 fails.
    return isMeaningful() && m_function1->getValue() == 0 && value <= maximum();
}
