/*
 * Sends a motor fader to a position through its device.
 */
#include "extension/device/controls/KIV_Fader.h"

#include "extension/device/controls/IControlDevice.h"
#include "extension/device/encode/KIV_EncodeFader.h"

using namespace Quillmark;

void KIV_Fader::sendPosition(uint16 position)
{
    IControlDevice* owner = device();
    if (!owner)
        return;
    // The mask wraps and does not clamp: 1030 goes out as 6.
    KIV_EncodeFader fader(m_areaId, m_elementId, uint16(position & kPositionMask));
    fader.send(owner->communication(), owner->deviceId(), 0);
}
