/*
 * Keys the address setting by the device's one-based number, so index 0 gives
 * "GPIODevice1IPAddress".
 */
#include "extension/settings/gpio/KIV_GPIODeviceIP.h"

using namespace Quillmark;

KIV_GPIODeviceIP::KIV_GPIODeviceIP(INewXmlHandler* owner, uint8 deviceIndex)
    : KIV_GPIOTextSetupItem(owner, String().printf("GPIODevice%dIPAddress", deviceIndex + 1).narrowText(), "ip",
        String())
    , m_deviceIndex(deviceIndex)
{
}
