#pragma once

#include "extension/device/controls/KIV_Button.h"
#include "extension/faderunit/core/StripMap.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <vector>

namespace Quillmark {
class IUpdateHandler;
class IValue;
namespace TrackMixer {
class IConsoleDevice;
class IMixerObject;
}
}

namespace JLU {

class UnitValues;

// A lit strip button that shows and switches one host value of its strip's channel, and
// that sets many channels at once: hold it on one strip and press the same button of other
// strips of the same zone (range gesture), or press it with one modifier key held (Shift:
// range up to the first channel that is on; Alt: every visible channel).
//
// The range record of the button's kind lives in the unit's strip map, so one gesture per
// kind and unit runs at a time. The multi-channel gestures walk the host's "Mixer" children
// in order and skip those the mixer window hides or its channel filter leaves out.
//
// Use: the strip's area makes the button, calls attach once, then at each bank change
// writes the assigned flag and calls assignChannel; detach when it unassigns every strip;
// refreshLed whenever the unit's LEDs are shown again. The host context, the device, the
// unit values and the strip map outlive the button. Main thread only.
class CSMultiSettingButton : public KIV_Button {
    QM_CLASS(CSMultiSettingButton, KIV_Button)
public:
    // The range record of each kind in the strip map.
    enum Kind : Quillmark::int32 {
        kSelectKind = 0,
        kMonitorKind = 1,
        kRecKind = 2,
        kWriteKind = 3,
        kReadKind = 4,
        kSoloKind = 5,
        kMuteKind = 6,
    };

    // valueName is the host value of the strip channel that the button shows, a literal.
    // mixerWindow (the unit's mixer window controller) may be null.
    CSMultiSettingButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue,
        UnitValues* unitValues, StripMap* stripMap, Quillmark::TrackMixer::IConsoleDevice* mixerWindow, Kind kind,
        const Quillmark::char8* valueName);
    // Stops watching (dropping a range record whose anchor left the mixer), sends the LED
    // dark and stops watching the modifier states.
    ~CSMultiSettingButton() override;

    // Watches the modifier state of the linked units and of the unit.
    virtual void attach();
    // Shift gesture: with the strip channel's value on, switches it off; else sets the range
    // from the strip channel to the first visible channel whose value of that name is on
    // (in the same zone only), or the strip channel alone when none is.
    void extendFromFirstActive(Quillmark::IValue* value, const Quillmark::char8* name);
    // Alt gesture: every visible channel off when any has that value on, else every one on.
    virtual void applyToAllVisible(const Quillmark::char8* name);
    // Writes state to the button's value of channel; nothing when either is missing.
    virtual void setChannelState(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::int32 state) = 0;
    // Shows the strip channel's value: on lit, off dim, dark by the class's rule.
    virtual void refreshLed() = 0;

    void setAssigned(bool assigned) { m_assigned = assigned; }
    // Clears the kind's range record, watches the value of channel (null for none) in place
    // of the old one and shows it.
    virtual void assignChannel(Quillmark::TrackMixer::IMixerObject* channel);
    // Stops watching the value and clears the range record when its anchor left the mixer.
    virtual void detach();
    // The unit's mixer window controller changed (null for none).
    void setMixerWindow(Quillmark::TrackMixer::IConsoleDevice* mixerWindow);

    // A change of the watched value shows it; its destruction forgets it; a modifier state
    // other than Shift alone ends the gesture.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    Quillmark::TrackMixer::IMixerObject* stripChannel() const { return m_channel.get(); }

protected:
    // The modifier state of the unit (the linked units' while linked); 0 without one.
    Quillmark::int32 modifierState() const;
    StripMap::RangeRecord& range() const;
    void clearRange();
    // "leftZone", "rightZone", "centerZone" or empty, by the mixer window controller.
    Quillmark::String zoneOf(Quillmark::TrackMixer::IMixerObject* channel) const;
    // Sets the channels from first to second (either order) of the record's zone to state.
    void rangeApply(Quillmark::TrackMixer::IMixerObject* first, Quillmark::TrackMixer::IMixerObject* second,
        Quillmark::int32 state);
    // Range from the record's anchor to the strip channel, when the zones match.
    void extendRangeToStrip();
    // Writes state to every visible channel.
    void setAllVisible(Quillmark::int32 state);
    // The "Mixer" children not hidden by the mixer window or its channel filter, in order;
    // mixer keeps them alive.
    std::vector<Quillmark::TrackMixer::IMixerObject*> visibleChannels(Quillmark::TrackMixer::IMixerObject& mixer) const;
    // Writes the named value of channel with notification; nothing when it has none.
    static void writeValue(Quillmark::TrackMixer::IMixerObject* channel, const Quillmark::char8* name,
        Quillmark::int32 state);
    static bool isOn(Quillmark::IValue* value);
    // Whether both are the same object, whichever of its interfaces each is.
    static bool isSameObject(Quillmark::FUnknown* left, Quillmark::FUnknown* right);

    // The shared input of the monitor, rec, write and read buttons. needsLiveValue: nothing
    // on a frozen channel or without an active value.
    void toggleInput(Quillmark::int32 pressed, bool needsLiveValue);
    // The LED by shown: on lit, off dim; dark when unassigned (if darkUnassigned), when the value is
    // missing, or inactive (if darkInactive).
    void showValue(Quillmark::IValue* shown, bool darkUnassigned, bool darkInactive);

    // Dependent of object at the host's update handler; nothing without either.
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);

    bool assigned() const { return m_assigned; }
    Quillmark::IValue* value() const { return m_value.get(); }
    const Quillmark::char8* valueName() const { return m_valueName; }
    Quillmark::TrackMixer::IConsoleDevice* mixerWindow() const { return m_mixerWindow.get(); }
    UnitValues* unitValues() const { return m_unitValues; }
    StripMap* stripMap() const { return m_stripMap; }

private:
    Quillmark::IValue* sharedModifier() const;
    Quillmark::IValue* ownModifier() const;
    // Whether channel is still a child of the host's "Mixer".
    bool inMixer(Quillmark::TrackMixer::IMixerObject* channel) const;

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    Quillmark::IPtr<Quillmark::TrackMixer::IConsoleDevice> m_mixerWindow;
    Kind m_kind;
    const Quillmark::char8* m_valueName;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::IPtr<Quillmark::IValue> m_value;
    bool m_assigned { false };
};

} // namespace JLU
