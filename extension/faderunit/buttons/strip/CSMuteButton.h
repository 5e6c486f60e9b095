#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace JLU {

// The strip's mute button: shows and switches the channel's "mute" inside an edit. A press
// mutes at once and the release unmutes, so the key latches by taps. With the setup item
// "MuteButton" at 0 (range mode) the strips pressed while one is held widen one range,
// which a release of the held state sets; with it at 1, or missing, each strip toggles
// alone. Shift extends from the first muted channel; Alt unmutes every visible channel at
// the release. Nothing while the channel's "mute" is missing or inactive; its LED is dark
// then and while no channel is assigned.
// Use as CSMultiSettingButton says.
class CSMuteButton : public CSMultiSettingButton {
    QM_CLASS(CSMuteButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 4;

    CSMuteButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    // Also takes the shown state as the latched one.
    void refreshLed() override;

private:
    bool rangeMode() const;
    void onPress(Quillmark::int32 modifier, bool hadAnchor);
    void onRelease(Quillmark::int32 modifier, bool anchorWasStrip);
    // Takes the strip channel into the range record: a strip before the range becomes its
    // anchor, one after it its far end ("Mixer" order, hidden channels included).
    void widen();

    bool m_latched { false };
};

} // namespace JLU
