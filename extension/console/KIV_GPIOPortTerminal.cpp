/*
 * Ties a port's terminal setting to its target, which is read anew at each check, so a changed
 * target counts immediately.
 */
#include "extension/console/KIV_GPIOPortTerminal.h"

#include "extension/console/KIV_GPIOPortTarget.h"

using namespace Quillmark;

KIV_GPIOPortTerminal::KIV_GPIOPortTerminal(INewXmlHandler* owner, KIV_GPIOPortTarget* target, uint8 direction, uint8 portIndex)
    : KIV_GPIOPortSetupItem(owner, "Terminal", "terminal", direction, portIndex)
    , m_target(target)
{
}

bool KIV_GPIOPortTerminal::isMeaningful()
{
    return m_target->getValue() != 0;
}
