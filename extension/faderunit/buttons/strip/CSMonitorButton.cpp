/*
 * Binds the shared strip-button logic to the channel value "monitor": input hands presses to
 * toggleInput, whose multi-channel gestures come back through setChannelState channel by channel.
 */
#include "extension/faderunit/buttons/strip/CSMonitorButton.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CSMonitorButton::CSMonitorButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 255, 165, 0, unitValues, stripMap, mixerWindow,
        kMonitorKind, "monitor")
{
}

void CSMonitorButton::input(int32 value, uint8)
{
    toggleInput(value, true);
}

void CSMonitorButton::setChannelState(IMixerObject* channel, int32 state)
{
    writeValue(channel, valueName(), state);
}

void CSMonitorButton::refreshLed()
{
    // Assignment is not tested: a missing or inactive value alone makes the LED dark.
    showValue(value(), false, true);
}

} // namespace JLU
