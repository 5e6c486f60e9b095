#pragma once

#include "extension/device/controls/KIV_TouchSens.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IUpdateHandler;
class IValue;
namespace TrackMixer {
class IMixerObject;
}
}

namespace kiv_setup {
class IKIV_FaderTouchChSelect;
}

namespace JLU {

class StripMap;

// The touch sensor of a strip's motor fader (element 0 of the strip's touch area). A touch
// sets the strip's fader-touch flag of the unit, which the motor fader and the display
// watch; with the setting "FaderTouch" on it also selects the strip's channel, or with
// Shift alone the range of mixer channels from the first selected one to it. A touch on a
// strip that controls no channel is dropped. Main thread only.
class FaderTouchSens : public KIV_TouchSens {
    QM_CLASS(FaderTouchSens, KIV_TouchSens)
public:
    static constexpr Quillmark::uint8 kElementId = 0;
    // The host's selection mode for a range selection's writes.
    static constexpr Quillmark::int32 kRangeSelectionMode = 3;

    // The values and the strip map belong to the unit, which outlives the sensor; the
    // update handler may be null (then no modifier change is heard).
    FaderTouchSens(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 strip, UnitValues* values,
        StripMap* stripMap, Quillmark::IUpdateHandler* updateHandler);
    // Stops watching the modifier keys.
    ~FaderTouchSens() override;

    // Finds the setting "FaderTouch" and starts watching the shared and the unit's own
    // modifier keys. 0.
    Quillmark::int32 initialize();
    // The strip's channel, null for none; losing it clears the strip's touch flag, unless
    // the unit is in its screen setup. 0.
    Quillmark::int32 setChannel(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::TrackMixer::IMixerObject* channel() const { return m_channel.get(); }

    // A touch (value not 0) or a release; the modifier byte is not used.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A change of the modifier keys without Shift ends a pending range of the select
    // buttons that no second press made.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

private:
    // The unit's value of role by the linked rule, and its integer (0 when missing).
    Quillmark::IValue* unitValue(UnitValues::Role role) const;
    Quillmark::int32 unitInteger(UnitValues::Role role) const;
    // The channel the fader controls: with flip on the edited channels, else the strip's.
    Quillmark::TrackMixer::IMixerObject* targetChannel() const;
    bool inScreenSetup() const;
    bool touchSelects() const;
    void setTouched(bool touched);
    void selectRange();
    void watchModifiers(bool watch);

    Quillmark::uint8 m_strip;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    UnitValues* m_values;
    StripMap* m_stripMap;
    kiv_setup::IKIV_FaderTouchChSelect* m_faderTouchSetting { nullptr };
    Quillmark::IPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_ownModifierKeys;
    bool m_watching { false };
};

} // namespace JLU
