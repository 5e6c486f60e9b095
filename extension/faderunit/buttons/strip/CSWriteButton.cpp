/*
 * Ties the inherited key handling to "writeEnable": input goes to toggleInput, range and gesture
 * writes come back through setChannelState, and the LED follows value().
 */
#include "extension/faderunit/buttons/strip/CSWriteButton.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CSWriteButton::CSWriteButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 255, 0, 0, unitValues, stripMap, mixerWindow,
        kWriteKind, "writeEnable")
{
}

void CSWriteButton::attach()
{
    // The base attaches first; the LED is then set without waiting for a change report.
    CSMultiSettingButton::attach();
    refreshLed();
}

void CSWriteButton::input(int32 value, uint8)
{
    toggleInput(value, false);
}

void CSWriteButton::setChannelState(IMixerObject* channel, int32 state)
{
    writeValue(channel, valueName(), state);
}

void CSWriteButton::refreshLed()
{
    showValue(value(), true, false);
}

} // namespace JLU
