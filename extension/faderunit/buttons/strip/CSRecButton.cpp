/*
 * Ties the inherited key handling to "recordEnable", with writes going through setChannelState.
 * Unlike the read and write buttons it passes true to toggleInput and as the last argument of
 * showValue, and its class adds no LED refresh to attach.
 */
#include "extension/faderunit/buttons/strip/CSRecButton.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CSRecButton::CSRecButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 255, 0, 0, unitValues, stripMap, mixerWindow,
        kRecKind, "recordEnable")
{
}

void CSRecButton::input(int32 value, uint8)
{
    toggleInput(value, true);
}

void CSRecButton::setChannelState(IMixerObject* channel, int32 state)
{
    writeValue(channel, valueName(), state);
}

void CSRecButton::refreshLed()
{
    showValue(value(), true, true);
}

} // namespace JLU
