#pragma once

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

namespace JLU {

// The strip's select button: shows and switches the channel's "selected". A plain press
// writes it directly; Control toggles it in the mixer's selection mode 3 (the mode the
// gestures write in); a held strip makes a range of the strips pressed after it. Alt
// selects the strip channel and makes it a target channel of the unit (paired with target
// A when two are set), tells the mixer window and the unit's edit group. Every press and
// release, and every LED refresh, tells the lock buttons ("UpdateLockMessage"). Its LED is
// dark while no channel is assigned or without "selected".
// Use as CSMultiSettingButton says.
class CSSelectButton : public CSMultiSettingButton {
    QM_CLASS(CSSelectButton, CSMultiSettingButton)
public:
    static constexpr Quillmark::uint8 kElement = 5;
    // The selection mode of the gestures' writes.
    static constexpr Quillmark::int32 kGestureSelection = 3;

    CSSelectButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Selects the strip channel and makes it a target channel; name is not used.
    void applyToAllVisible(const Quillmark::char8* name) override;
    // Writes "selected" in selection mode kGestureSelection, then sets the mode back.
    void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) override;
    void refreshLed() override;

private:
    void press(Quillmark::int32 modifier);
    // The new target channels by the Alt rule; false when they stay.
    bool retarget();
    void postUpdateLock() const;
};

} // namespace JLU
