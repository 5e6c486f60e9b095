/*
 * Sets up an enable whose maximum of 255 makes the base accept every byte.
 */
#include "extension/settings/gpio/KIV_GPIODeviceEnable.h"

#include <limits>

using namespace Quillmark;

KIV_GPIODeviceEnable::KIV_GPIODeviceEnable(INewXmlHandler* owner, uint8 deviceIndex)
    : KIV_GPIOByteSetupItem(owner, "enable", std::numeric_limits<uint8>::max(), 1)
    , m_deviceIndex(deviceIndex)
{
    // The master index needs its own branch: 255 would otherwise give the key
    // "GPIODevice256Enable".
    if (deviceIndex == kMasterDevice)
        setName("GPIOMasterEnable");
    else
        setName(String().printf("GPIODevice%dEnable", deviceIndex + 1).narrowText());
}
