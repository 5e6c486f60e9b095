#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include <memory>
#include <vector>

class IControlRoomTabOwner;
class LevelMeter;
class ListBoxPopupScroll;
class ListBoxPopupSingle;
class PluginMenuBrowser;

namespace Quillmark {
class UControl;
class UIntValue;
class UMenu;
class USwitch;
} // namespace Quillmark

// The insert tab of the control-room page: a row of channel buttons picks one channel of the
// control room (main, phones, four talkbacks, the external return that "returnSelect"
// chooses, four cues and the speaker output that "outputSelect" chooses), and eight rows show
// that channel's insert slots: the plug-in (a touch opens the plug-in list, folders and all),
// the preset (a touch opens the preset list), on, bypass, and an edit button that shows the
// slot on the page's plug-in tab. A meter and the peak of the channel, and its input gain on
// the eighth knob for the talkback, external and monitor channels, go beside them.
//
// The channel selection is the page's shared channelSelect, which the channel buttons write;
// a selection whose channel is missing falls back to the main channel. Under a host other
// than the larger one the three extra talkback buttons are hidden place holders, so that the
// button of selection k stays member k of the radio group.
//
// Values of a channel that the host has removed are only forgotten, never called.
//
// Rules of use: the control-room page constructs the tab with itself as owner and its
// channelSelect, calls createContent once, and activates and deactivates it with the page.
// Main thread only.
class ControlRoomInsertView : public TouchPanelView, public CR_Device {
    QM_CLASS(ControlRoomInsertView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kSlotCount = 8;
    static constexpr Quillmark::int32 kChannelCount = 12;
    // The channel selections.
    enum Selection : Quillmark::int32 {
        kMain = 0,
        kPhones = 1,
        kFirstTalkback = 2,
        kExternal = 6,
        kFirstCue = 7,
        kMonitors = 11
    };

    ControlRoomInsertView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IControlRoomTabOwner* owner, Quillmark::UIntValue* channelSelect);
    ~ControlRoomInsertView() override;

    // Rectangles of the rows (i from 0).
    static Quillmark::URect pluginButtonRect(Quillmark::int32 slot);
    static Quillmark::URect presetButtonRect(Quillmark::int32 slot);

    Quillmark::UControl* channelButton(Quillmark::int32 index) const { return m_channelButtons[index]; }
    Quillmark::USwitch* pluginButton(Quillmark::int32 slot) const { return m_rows[slot].plugin.get(); }
    Quillmark::USwitch* presetButton(Quillmark::int32 slot) const { return m_rows[slot].preset.get(); }
    Quillmark::USwitch* onSwitch(Quillmark::int32 slot) const { return m_rows[slot].on.get(); }
    Quillmark::USwitch* bypassSwitch(Quillmark::int32 slot) const { return m_rows[slot].bypass.get(); }
    Quillmark::USwitch* editButton(Quillmark::int32 slot) const { return m_rows[slot].edit.get(); }
    Quillmark::int32 slotCount() const { return m_slotCount; }
    Quillmark::TrackMixer::IMixerObject* shownChannel() const { return m_shownChannel; }
    ListBoxPopupScroll* pluginList() const { return m_pluginList.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }
    LevelMeter* meter() const { return m_meter.get(); }

    void createContent() override;
    void activate() override;
    void deactivate() override;
    // The host's modal state closes the lists with their slide.
    void closePopups() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // A row chosen in the plug-in or the preset list.
    void popupEvent(Quillmark::UView* popup) override;
    bool draw(const Quillmark::URect& update) override;

private:
    // The four values of an insert slot, observed.
    enum SlotValue : Quillmark::int32 { kEffectType,
        kPreset,
        kOn,
        kBypass,
        kSlotValueCount };
    struct Row {
        Quillmark::OPtr<Quillmark::USwitch> plugin;
        Quillmark::OPtr<Quillmark::USwitch> preset;
        Quillmark::OPtr<Quillmark::USwitch> on;
        Quillmark::OPtr<Quillmark::USwitch> bypass;
        Quillmark::OPtr<Quillmark::USwitch> edit;
        Quillmark::IValue* values[kSlotValueCount] = {};
    };
    // The channels of the control room as the table lists them.
    struct Channels {
        Quillmark::TrackMixer::IMixerObject* main = nullptr;
        Quillmark::TrackMixer::IMixerObject* phones = nullptr;
        Quillmark::TrackMixer::IMixerObject* talkback[4] = {};
        Quillmark::TrackMixer::IMixerObject* external[6] = {};
        Quillmark::TrackMixer::IMixerObject* cue[4] = {};
        Quillmark::TrackMixer::IMixerObject* monitors[4] = {};
        bool holds(Quillmark::TrackMixer::IMixerObject* channel) const;
        // The channel of the button (the first external and monitor output for theirs).
        Quillmark::TrackMixer::IMixerObject* ofButton(Quillmark::int32 index) const;
    };

    bool tessly() const;
    Channels findChannels() const;
    Quillmark::TrackMixer::IMixerObject* pick(const Channels& channels, Quillmark::int32 selection);
    void bindChannel();
    // Stops observing every value (forgetting them when gone is set) and shows no channel.
    void dropBinding(bool gone);
    void showChannelButtons(const Channels& channels);
    void enableRow(Quillmark::int32 slot);
    void bindSwitch(Quillmark::USwitch* control, Quillmark::IValue* value, bool loaded);
    bool loaded(Quillmark::int32 slot) const;
    Quillmark::TrackMixer::IMixerObject* slotObject(Quillmark::int32 slot) const;
    void setKnob(Quillmark::IValue* gain, Quillmark::IValue* phase);
    void releaseMenus();
    void closeLists(bool animate);
    void slotValueGone(Quillmark::IValue* value);
    void slotValueChanged(Quillmark::IValue* value);
    bool findSlotValue(Quillmark::IValue* value, Quillmark::int32& slot, Quillmark::int32& kind) const;

    void openPluginList(Quillmark::int32 slot);
    void pluginChosen();
    void applyPlugin(Quillmark::int32 tag);
    void openPresetList(Quillmark::int32 slot);
    void presetChosen();

    void drawRowTexts(const Quillmark::URect& update);

    IControlRoomTabOwner* m_owner;
    Quillmark::IPtr<Quillmark::UIntValue> m_channelSelect;
    Quillmark::IPtr<Quillmark::UBitmap> m_buttonBitmaps[kChannelCount];
    Quillmark::IPtr<Quillmark::UBitmap> m_buttonGreyBitmaps[kChannelCount];
    Quillmark::OPtr<Quillmark::UBitmap> m_buttonImages[kChannelCount];
    // Held by the radio group's view tree.
    Quillmark::UControl* m_channelButtons[kChannelCount] = {};
    Row m_rows[kSlotCount];
    Quillmark::OPtr<LevelMeter> m_meter;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> m_mixerNode;
    // Observed, not referenced: forgotten when the host ends them.
    Quillmark::IValue* m_returnSelect = nullptr;
    Quillmark::IValue* m_outputSelect = nullptr;
    Quillmark::IValue* m_peak = nullptr;
    Quillmark::TrackMixer::IMixerObject* m_shownChannel = nullptr;
    Quillmark::int32 m_slotCount = 0;
    // A binding runs; the fall-back write of channelSelect does not start another.
    bool m_rebinding = false;
    std::unique_ptr<PluginMenuBrowser> m_pluginBrowser;
    Quillmark::int32 m_pluginListSlot = 0;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
    Quillmark::int32 m_presetListSlot = 0;
    Quillmark::OPtr<ListBoxPopupScroll> m_pluginList;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
};
