/*
 * Builds the model setting's key from the zero-based device index, so index 3 gives
 * "GPIODevice4Model".
 */
#include "extension/settings/gpio/KIV_GPIODeviceModel.h"

using namespace Quillmark;

KIV_GPIODeviceModel::KIV_GPIODeviceModel(INewXmlHandler* owner, uint8 deviceIndex)
    : KIV_GPIOByteSetupItem(owner, "model", kMaxModel)
    , m_deviceIndex(deviceIndex)
{
    setName(String().printf("GPIODevice%dModel", deviceIndex + 1).narrowText());
}
