/*
 * Ties the inherited key handling to "readEnable": input goes to toggleInput, range and gesture
 * writes come back through setChannelState, and the LED follows value().
 */
#include "extension/faderunit/buttons/strip/CSReadButton.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CSReadButton::CSReadButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 0, 255, 0, unitValues, stripMap, mixerWindow,
        kReadKind, "readEnable")
{
}

void CSReadButton::attach()
{
    // The base attaches first; the LED is then set without waiting for a change report.
    CSMultiSettingButton::attach();
    refreshLed();
}

void CSReadButton::input(int32 value, uint8)
{
    toggleInput(value, false);
}

void CSReadButton::setChannelState(IMixerObject* channel, int32 state)
{
    writeValue(channel, valueName(), state);
}

void CSReadButton::refreshLed()
{
    showValue(value(), true, false);
}

} // namespace JLU
