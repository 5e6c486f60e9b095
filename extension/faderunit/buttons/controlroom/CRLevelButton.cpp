/*
 * Keeps a shared flag on for as long as the button is down.
 */
#include "extension/faderunit/buttons/controlroom/CRLevelButton.h"

#include "extension/faderunit/core/SharedValues.h"

using namespace Quillmark;

namespace JLU {

CRLevelButton::CRLevelButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, 0, 0, 0, false)
{
}

void CRLevelButton::input(int32 value, uint8)
{
    // Only presses are dropped while the host is modal; a release still clears the flag.
    if (value && isModal())
        return;
    write(SharedValues::getInstance().levelFine(), value ? 1 : 0);
}

} // namespace JLU
