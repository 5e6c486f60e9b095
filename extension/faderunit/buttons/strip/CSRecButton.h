#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace JLU {

// The strip's record button: shows and switches the channel's "recordEnable". Nothing on
// a frozen channel or one without an active "recordEnable"; its LED is dark then and while
// no channel is assigned.
// Use as CSMultiSettingButton says.
class CSRecButton : public CSMultiSettingButton {
    QM_CLASS(CSRecButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 7;

    CSRecButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    void refreshLed() override;
};

} // namespace JLU
