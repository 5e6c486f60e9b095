/*
 * Keeps an encoder's colour, LED level and brightness factor, and sends its LED as the colour
 * scaled by a level. The factor is read at construction and again on each "PanelBrightness"
 * message.
 */
#include "extension/device/controls/KIV_REncoder.h"

#include "base/runtime/messages/FMessage.h"
#include "extension/device/controls/IControlDevice.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/settings/SetupAccessors.h"

#include <cstring>

using namespace Quillmark;

namespace {

uint8 encoderLevelComponent(uint8 component, float level)
{
    // Truncates: 255 at level 0.5 gives 127. The product must stay within 0 to 255, as a float
    // outside the range of uint8 has no defined conversion.
    return uint8(float(component) * level);
}

} // namespace

KIV_REncoder::KIV_REncoder(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 elementId)
    : KIV_Control(hostContext, device)
    , m_elementId(elementId)
{
    m_brightness = getPanelBrightness(hostContext);
}

int32 KIV_REncoder::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    if (!name || std::strcmp(name, "PanelBrightness") != 0)
        return KIV_Control::handleMessage(message);
    // Only the stored factor changes; nothing is sent to the unit here.
    m_brightness = getPanelBrightness(hostContext());
    return 1;
}

void KIV_REncoder::setLedColour(uint8 red, uint8 green, uint8 blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

uint8 KIV_REncoder::sendLedLevel(uint8 areaId, float level)
{
    // Stored before the device check, so ledLevel reports it even when nothing was sent and the
    // result is 0.
    m_ledLevel = level;
    IControlDevice* owner = device();
    if (!owner)
        return 0;
    KIV_EncodeMultiColorLEDWithFlag led(areaId, m_elementId, encoderLevelComponent(m_red, level),
        encoderLevelComponent(m_green, level), encoderLevelComponent(m_blue, level), false);
    return led.send(owner->communication(), owner->deviceId(), 0);
}
