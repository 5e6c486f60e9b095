#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace JLU {

// The strip's monitor button: shows and switches the channel's "monitor". Nothing on a
// frozen channel or one without an active "monitor"; its LED is dark then.
// Use as CSMultiSettingButton says.
class CSMonitorButton : public CSMultiSettingButton {
    QM_CLASS(CSMonitorButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 6;

    CSMonitorButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    void refreshLed() override;
};

} // namespace JLU
