#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace JLU {

// The strip's automation read button: shows and switches the channel's "readEnable".
// Without the value its gestures still reach the other channels; the LED is dark then and
// while no channel is assigned.
// Use as CSMultiSettingButton says.
class CSReadButton : public CSMultiSettingButton {
    QM_CLASS(CSReadButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 9;

    CSReadButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);

    // Also shows the LED.
    void attach() override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    void refreshLed() override;
};

} // namespace JLU
