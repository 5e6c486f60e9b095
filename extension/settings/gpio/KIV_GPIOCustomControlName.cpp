/*
 * Builds the key and the default text of a control's name from its zero-based index: index 0 gives
 * "GPIOCustomControl1Name" and "Control 1".
 */
#include "extension/settings/gpio/KIV_GPIOCustomControlName.h"

using namespace Quillmark;

KIV_GPIOCustomControlName::KIV_GPIOCustomControlName(INewXmlHandler* owner, uint8 controlIndex)
    : KIV_GPIOTextSetupItem(owner, String().printf("GPIOCustomControl%dName", controlIndex + 1).narrowText(), "name",
        String().printf("Control %d", controlIndex + 1))
    , m_controlIndex(controlIndex)
{
}
