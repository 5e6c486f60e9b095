/*
 * Keys a control's type setting by its one-based number, so index 15 gives
 * "GPIOCustomControl16Type".
 */
#include "extension/settings/gpio/KIV_GPIOCustomControlType.h"

using namespace Quillmark;

KIV_GPIOCustomControlType::KIV_GPIOCustomControlType(INewXmlHandler* owner, uint8 controlIndex)
    : KIV_GPIOByteSetupItem(owner, "type", kMaxType)
    , m_controlIndex(controlIndex)
{
    setName(String().printf("GPIOCustomControl%dType", controlIndex + 1).narrowText());
}
