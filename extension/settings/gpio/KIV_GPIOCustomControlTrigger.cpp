/*
 * Limits a control's trigger by its current type, so the type must be set before the trigger, also
 * while the setup file is read.
 */
#include "extension/settings/gpio/KIV_GPIOCustomControlTrigger.h"

#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"

using namespace Quillmark;

KIV_GPIOCustomControlTrigger::KIV_GPIOCustomControlTrigger(INewXmlHandler* owner, KIV_GPIOCustomControlType* type,
    uint8 controlIndex)
    : KIV_GPIOByteSetupItem(owner, "trigger", kMaxTrigger)
    , m_type(type)
    , m_controlIndex(controlIndex)
{
    setName(String().printf("GPIOCustomControl%dTrigger", controlIndex + 1).narrowText());
}

uint8 KIV_GPIOCustomControlTrigger::triggerCount()
{
    // Without a type setting the count is 0, and every trigger is refused.
    const uint8 type = m_type ? m_type->getValue() : 0;
    // For types 2 and 3 the count equals the type number: type 2 admits 0 and 1.
    return type == 2 || type == 3 ? type : 0;
}
