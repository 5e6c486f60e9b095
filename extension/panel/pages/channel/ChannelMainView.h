#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostDeviceChangeRegistry.h"
#include "base/modules/host/IHostPort.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class LevelCrossbar;
class LevelMeter;
class ListBoxPopup;
class ListBoxPopupDouble;
class ListBoxPopupScroll;
class ListBoxPopupSingle;
class NumKeyEdit;

namespace KIV {
class KIV_HeadAmpRemoteCtrl;
}
namespace kiv_setup {
class IKIV_SoloListen;
}
namespace Quillmark {
class IHostMidiPortConnection;
class IHostPortList;
class IHostTranslation;
class UMenu;
class UTimer;
class USwitch;
} // namespace Quillmark

// The main tab of the Channel page: the top of the selected channel's strip. Its routing
// (input, instrument, MIDI channel, automation mode, each opening a popup list), the input
// filter (bypass, preset, high and low cut with their slopes, input gain and phase), the
// direct-routing destinations or the output routing, mute, solo or listen (by the
// "SoloListen" setup), monitor and record, a level meter with the fader's position, and the
// filter and level values on the knobs. Knobs 4 to 7 belong to the channel's head amps,
// which the page reaches through its head-amp controller.
//
// Rules of use as ChannelCommonView. Every popup list is a child of the view manager only
// while the page is active; a new binding, closePopups and deactivation close them and drop
// the menus behind them. The host's device changes rebind the page at the next idle call.
// Main thread only.
class ChannelMainView final : public ChannelCommonView, public Quillmark::IAudioDeviceDependent {
    QM_CLASS(ChannelMainView, ChannelCommonView)
    QM_REFCOUNT_METHODS(ChannelCommonView)
public:
    static constexpr Quillmark::int32 kDestinationCount = 8;
    // The knob slots of the head amps: gain, trim or gain compensation, high pass, phantom.
    static constexpr Quillmark::uint8 kHeadAmpGainSlot = 3;
    static constexpr Quillmark::uint8 kHeadAmpTrimSlot = 4;
    static constexpr Quillmark::uint8 kHeadAmpHpfSlot = 5;
    static constexpr Quillmark::uint8 kHeadAmpPhantomSlot = 6;
    // The rows of destination n lie kDestinationPitch * n lower than destination 0's.
    static constexpr Quillmark::int32 kDestinationPitch = 39;

    static constexpr Quillmark::Rect kHostButtonRect { 5, 43, 61, 75 };
    static constexpr Quillmark::Rect kInputRowRect { 7, 89, 297, 122 };
    static constexpr Quillmark::Rect kInstrumentRowRect { 7, 128, 297, 162 };
    static constexpr Quillmark::Rect kMidiChannelRowRect { 7, 167, 212, 201 };
    static constexpr Quillmark::Rect kEditButtonRect { 237, 167, 297, 201 };
    static constexpr Quillmark::Rect kAutomationRowRect { 7, 206, 297, 240 };
    static constexpr Quillmark::Rect kFilterBypassRect { 3, 245, 63, 279 };
    static constexpr Quillmark::Rect kFilterPresetRect { 237, 245, 297, 279 };
    static constexpr Quillmark::Rect kHighCutBarRect { 5, 286, 193, 316 };
    static constexpr Quillmark::Rect kHighCutEditRect { 122, 292, 186, 310 };
    static constexpr Quillmark::Rect kHighSlopeRect { 197, 284, 297, 317 };
    static constexpr Quillmark::Rect kLowCutBarRect { 5, 325, 193, 355 };
    static constexpr Quillmark::Rect kLowCutEditRect { 122, 331, 186, 349 };
    static constexpr Quillmark::Rect kLowSlopeRect { 197, 323, 297, 356 };
    static constexpr Quillmark::Rect kGainBarRect { 5, 364, 193, 394 };
    static constexpr Quillmark::Rect kGainEditRect { 122, 370, 186, 388 };
    static constexpr Quillmark::Rect kPhaseRect { 237, 363, 297, 397 };
    static constexpr Quillmark::Rect kSummingRect { 324, 48, 384, 82 };
    static constexpr Quillmark::Rect kDestinationOnRect { 324, 89, 384, 123 };
    static constexpr Quillmark::Rect kDestinationRect { 389, 89, 594, 123 };
    static constexpr Quillmark::Rect kMuteRect { 632, 90, 692, 124 };
    static constexpr Quillmark::Rect kSoloRect { 700, 90, 760, 124 };
    static constexpr Quillmark::Rect kMeterRect { 638, 145, 752, 340 };
    static constexpr Quillmark::Rect kFaderMarkerRect { 752, 141, 757, 344 };
    static constexpr Quillmark::Rect kMonitorRect { 632, 361, 692, 395 };
    static constexpr Quillmark::Rect kRecordRect { 700, 361, 760, 395 };
    static constexpr Quillmark::Rect kPhantomMarkerRect { 601, 455, 646, 475 };
    // The texts the page draws.
    static constexpr Quillmark::Rect kInputTextRect { 33, 90, 273, 122 };
    static constexpr Quillmark::Rect kInstrumentTextRect { 33, 129, 273, 161 };
    static constexpr Quillmark::Rect kMidiChannelTextRect { 33, 168, 183, 200 };
    static constexpr Quillmark::Rect kAutomationTextRect { 33, 207, 273, 239 };
    static constexpr Quillmark::Rect kHighSlopeTextRect { 200, 285, 268, 317 };
    static constexpr Quillmark::Rect kLowSlopeTextRect { 200, 324, 268, 356 };
    static constexpr Quillmark::Rect kDestinationTextRect { 392, 90, 570, 122 };
    static constexpr Quillmark::Rect kHighCutLabelRect { 12, 292, 92, 310 };
    static constexpr Quillmark::Rect kLowCutLabelRect { 12, 331, 92, 349 };
    static constexpr Quillmark::Rect kGainLabelRect { 12, 370, 92, 388 };

    ChannelMainView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelMainView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // "SoloListen" re-applies the solo rule while the page is active.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void popupEvent(Quillmark::UView* popup) override;

    // The base's idle step, then the rebind that a device change asked for.
    void onIdle() override;
    // IAudioDeviceDependent: only asks for a rebind at the next idle call.
    void deviceChanged() override;

    // Whether the host is new enough for the MIDI channel of an instrument channel: Tessly
    // after 6.4 or Lumbra after 7.4, by the number after the version text's last blank.
    static bool isNewHostVersion(const Quillmark::char8* name, const Quillmark::char8* version);

    bool newHostVersion() const { return m_newHostVersion; }
    bool rebindPending() const { return m_rebindPending; }
    Quillmark::IHostDeviceChangeRegistry* deviceService() const { return m_deviceService.get(); }
    Quillmark::IHostPortList* portRegistry() const { return m_portRegistry.get(); }
    KIV::KIV_HeadAmpRemoteCtrl& headAmpControl() const { return *m_headAmpControl; }
    // The page's own values that the head-amp knobs show, by HeadAmpShown.
    enum HeadAmpShown {
        kGainShown,
        kTrimShown,
        kTrimMode,
        kGcGainShown,
        kGcOnShown,
        kHpfFreqShown,
        kHpfOnShown,
        kPhantomShown,
        kPhantomRequest,
        kHeadAmpShownCount
    };
    Quillmark::IValue* headAmpShown(HeadAmpShown which) const { return m_headAmpShown[size_t(which)].get(); }
    // The head-amp parameter of a KIV_HeadAmpRemoteCtrl::ParameterType, or null.
    Quillmark::IValue* headAmpParameter(Quillmark::int32 type) const { return m_headAmp[size_t(type)].get(); }
    Quillmark::UTimer& phantomTimer() const { return *m_phantomTimer; }
    Quillmark::USwitch* hostButton() const { return m_hostButton; }
    Quillmark::USwitch* rowButton(Quillmark::int32 row) const { return m_rowButtons[size_t(row)]; }
    Quillmark::USwitch* instrumentEditButton() const { return m_instrumentEditButton; }
    Quillmark::USwitch* samplerEditButton() const { return m_samplerEditButton; }
    Quillmark::USwitch* filterBypassSwitch() const { return m_filterBypassSwitch; }
    Quillmark::USwitch* presetButton() const { return m_presetButton; }
    Quillmark::USwitch* slopeButton(bool high) const { return high ? m_highSlopeButton : m_lowSlopeButton; }
    Quillmark::USwitch* destinationOnSwitch(Quillmark::int32 n) const { return m_destinationOn[size_t(n)]; }
    Quillmark::USwitch* destinationButton(Quillmark::int32 n) const { return m_destinationButtons[size_t(n)]; }
    Quillmark::USwitch* muteSwitch() const { return m_muteSwitch; }
    Quillmark::USwitch* soloSwitch() const { return m_soloSwitch; }
    Quillmark::USwitch* monitorSwitch() const { return m_monitorSwitch; }
    Quillmark::USwitch* recordSwitch() const { return m_recordSwitch; }
    LevelCrossbar* highCutBar() const { return m_highCutBar; }
    LevelCrossbar* lowCutBar() const { return m_lowCutBar; }
    LevelCrossbar* gainBar() const { return m_gainBar; }
    NumKeyEdit* highCutEdit() const { return m_highCutEdit; }
    NumKeyEdit* lowCutEdit() const { return m_lowCutEdit; }
    NumKeyEdit* gainEdit() const { return m_gainEdit; }
    LevelMeter* levelMeter() const { return m_levelMeter.get(); }
    ListBoxPopupDouble* inputPopup() const { return m_inputPopup.get(); }
    ListBoxPopupScroll* instrumentPopup() const { return m_instrumentPopup.get(); }
    ListBoxPopupSingle* midiChannelPopup() const { return m_midiChannelPopup.get(); }
    ListBoxPopupSingle* automationPopup() const { return m_automationPopup.get(); }
    ListBoxPopupSingle* presetPopup() const { return m_presetPopup.get(); }
    ListBoxPopupSingle* slopePopup(bool high) const { return high ? m_highSlopePopup.get() : m_lowSlopePopup.get(); }
    ListBoxPopupScroll* directPopup() const { return m_directPopup.get(); }
    ListBoxPopupSingle* midiInputPopup() const { return m_midiInputPopup.get(); }
    ListBoxPopupSingle* midiOutputPopup() const { return m_midiOutputPopup.get(); }
    // The ports of the open MIDI lists, one per entry; null for "Not Connected".
    const std::vector<Quillmark::IPtr<Quillmark::IHostPort>>& midiInputPorts() const { return m_midiInputPorts; }
    const std::vector<Quillmark::IPtr<Quillmark::IHostPort>>& midiOutputPorts() const { return m_midiOutputPorts; }
    Quillmark::int32 directRowChosen() const { return m_directRowChosen; }
    const std::vector<Quillmark::int32>& directMenuPath() const { return m_directMenuPath; }
    Quillmark::UMenu* inputMenu() const { return m_inputMenu.get(); }
    Quillmark::UMenu* directMenu() const { return m_directMenu.get(); }

private:
    // The channel values the page holds, each observed while held.
    enum HeldValue {
        kEditSetting,
        kInputRouting,
        kOutputRouting,
        kFilterBypass,
        kFilterPreset,
        kHighCutOn,
        kHighCutFreq,
        kHighCutSlope,
        kLowCutOn,
        kLowCutFreq,
        kLowCutSlope,
        kInputGain,
        kInputPhase,
        kMute,
        kSolo,
        kSoloDefeat,
        kListen,
        kMonitor,
        kRecordEnable,
        kMidiChannel,
        kInstrumentType,
        kAutomationMode,
        kSummingMode,
        kHeldValueCount
    };
    // A value list of a popup: the value it writes, minimum + the chosen row.
    struct ValueList {
        ListBoxPopupSingle* popup;
        HeldValue value;
    };
    // The tree lists: their menu, the value a choice writes and the levels above the left
    // column.
    enum class Tree { input,
        instrument,
        direct };

    Quillmark::IValue* held(HeldValue which) const { return m_held[size_t(which)]; }
    static Quillmark::Rect destinationRect(const Quillmark::Rect& rect, Quillmark::int32 n);
    void readHostVersion();
    void buildControls();
    void buildPopups();
    void buildLabelPane();
    // The values of the channel in their places; empty without a channel.
    void takeValues(std::array<Quillmark::IValue*, kHeldValueCount>& values,
        std::array<Quillmark::IValue*, kDestinationCount>& on, std::array<Quillmark::IValue*, kDestinationCount>& bus);
    void holdValues(const std::array<Quillmark::IValue*, kHeldValueCount>& values,
        const std::array<Quillmark::IValue*, kDestinationCount>& on,
        const std::array<Quillmark::IValue*, kDestinationCount>& bus);
    void forgetValues();
    void bindToggle(Quillmark::USwitch* toggle, Quillmark::IValue* value);
    void applySoloRule();
    void setButtonStates();
    void setFilterBars();
    void setFilterSlots();
    void clearLabelSlots();
    void resetFilterFields();
    void unbindToggles();
    void invalidate(const Quillmark::Rect& rect);
    bool soloListenOn() const;
    bool heldValueChanged(Quillmark::IValue* value);
    bool destinationValueChanged(Quillmark::IValue* value);
    bool touchStateChanged(Quillmark::IValue* value);
    void drawTexts(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    void drawFaderMarker(Quillmark::UDrawDevice& port, const Quillmark::URect& update);

    // The head-amp section: knobs 4 to 7.
    void createHeadAmpValues();
    void takeAccessorStates();
    void bindHeadAmp();
    void clearHeadAmp();
    void setHeadAmpTexts();
    void setHeadAmpFirstText(Quillmark::uint8 slot, const Quillmark::char8* name, bool uniform);
    bool headAmpUniform(Quillmark::int32 type);
    bool headAmpEnabled(Quillmark::int32 type) const;
    bool trimModeOn() const;
    void setShown(HeadAmpShown which, Quillmark::int32 value);
    void copyHeadAmpRange(Quillmark::IValue* own, Quillmark::IValue* parameter, bool reversed);
    void showHeadAmpGain();
    void showHeadAmpTrim();
    void showGainCompensationGain();
    void showGainCompensationOn();
    void showHighPassFrequency();
    void showHighPassOn();
    void showPhantomPower();
    // A knob turned an own value: writes the parameter when the number differs from the
    // mirror. False for a value that is none of them.
    bool headAmpShownChanged(Quillmark::IValue* value);
    void phantomRequestChanged();
    void phantomTimerFired();
    void headAmpParameterChanged(Quillmark::IValue* changed);
    void updateHeadAmpUniformity(Quillmark::IValue* changed);
    void drawPhantomMarker(Quillmark::UDrawDevice& port, const Quillmark::URect& update);

    // The popup lists.
    std::vector<ListBoxPopup*> popups() const;
    std::array<ValueList, 4> valueLists() const;
    void openPopup(ListBoxPopup& popup, const Quillmark::Rect& rect);
    void closePopup(ListBoxPopup& popup);
    void dropMenus();
    void openValueList(ListBoxPopupSingle& popup, Quillmark::IValue* value, const Quillmark::Rect& rect);
    void openInputList();
    void openInstrumentList();
    void openPresetList();
    void openDirectList(Quillmark::int32 n);
    // The object whose MIDI input ports the input list connects: a MIDI channel's host
    // object, an instrument or sampler channel's "MidiChannel" child; null for others.
    Quillmark::TrackMixer::IMixerObject* midiSource() const;
    // Fills the MIDI list with "Not Connected" and the ports, the ports into ports.
    void openMidiList(ListBoxPopupSingle& popup, std::vector<Quillmark::IPtr<Quillmark::IHostPort>>& ports,
        bool input, const Quillmark::Rect& rect);
    void chooseMidiPort(bool input);
    void openTreeList(Tree tree, const Quillmark::Rect& rect);
    void chooseValueEntry(ListBoxPopupSingle& popup, HeldValue which);
    void choosePreset();
    void chooseInTree(Tree tree);
    void writeTreeChoice(Tree tree, Quillmark::int32 tag);
    Quillmark::IPtr<Quillmark::UMenu>& treeMenu(Tree tree);
    std::vector<Quillmark::int32>& treePath(Tree tree);
    ListBoxPopupDouble& treePopup(Tree tree) const;
    // The level of the tree menu that the left column shows.
    Quillmark::UMenu* treeLevel(Tree tree);
    void closeTree(Tree tree);

    Quillmark::OPtr<Quillmark::IHostDeviceChangeRegistry> m_deviceService;
    Quillmark::OPtr<Quillmark::IHostPortList> m_portRegistry;
    Quillmark::OPtr<Quillmark::IHostTranslation> m_translation;
    std::unique_ptr<KIV::KIV_HeadAmpRemoteCtrl> m_headAmpControl;
    kiv_setup::IKIV_SoloListen* m_soloListenSetting = nullptr;
    bool m_soloListenJoined = false;
    bool m_deviceRegistered = false;
    Quillmark::IPtr<Quillmark::UBitmap> m_soloBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_listenBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_faderMarkerBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_phantomBackBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_onIconBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_lockIconBitmap;
    // The head-amp parameters by type, their last known numbers and whether every head amp
    // of the channel agrees on them.
    std::array<Quillmark::IPtr<Quillmark::IValue>, 7> m_headAmp;
    std::array<Quillmark::int32, 7> m_headAmpNow {};
    bool m_gainUniform = false;
    bool m_trimUniform = false;
    bool m_gcUniform = false;
    bool m_hpfUniform = false;
    bool m_phantomUniform = false;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kHeadAmpShownCount> m_headAmpShown;
    // The head-amp accessor's change and assignment signals; a change of either rebinds.
    Quillmark::IPtr<Quillmark::IValue> m_accessorStateA;
    Quillmark::IPtr<Quillmark::IValue> m_accessorStateB;
    bool m_headAmpJoined = false;
    Quillmark::OPtr<Quillmark::UTimer> m_phantomTimer;
    bool m_newHostVersion = false;
    bool m_instrumentLocked = false;
    bool m_rebindPending = false;
    std::array<Quillmark::IValue*, kHeldValueCount> m_held {};
    std::array<Quillmark::IValue*, kDestinationCount> m_directOn {};
    std::array<Quillmark::IValue*, kDestinationCount> m_directBus {};
    Quillmark::IPtr<Quillmark::UMenu> m_inputMenu;
    Quillmark::IPtr<Quillmark::UMenu> m_instrumentMenu;
    Quillmark::IPtr<Quillmark::UMenu> m_directMenu;
    Quillmark::IPtr<Quillmark::UMenu> m_filterPresetMenu;
    // The left position of the input list whose entries the right column shows.
    Quillmark::int32 m_inputLeft = -1;
    std::vector<Quillmark::int32> m_inputMenuPath;
    std::vector<Quillmark::int32> m_instrumentMenuPath;
    std::vector<Quillmark::int32> m_directMenuPath;
    Quillmark::int32 m_directRowChosen = 0;
    // Which value the direct list writes: a destination's bus, or the output routing.
    bool m_directIsOutput = false;
    // The controls are held by the page's view tree.
    Quillmark::USwitch* m_hostButton = nullptr;
    Quillmark::USwitch* m_filterBypassSwitch = nullptr;
    Quillmark::USwitch* m_presetButton = nullptr;
    LevelCrossbar* m_highCutBar = nullptr;
    LevelCrossbar* m_lowCutBar = nullptr;
    LevelCrossbar* m_gainBar = nullptr;
    NumKeyEdit* m_highCutEdit = nullptr;
    NumKeyEdit* m_lowCutEdit = nullptr;
    NumKeyEdit* m_gainEdit = nullptr;
    std::array<Quillmark::USwitch*, 4> m_rowButtons {};
    Quillmark::USwitch* m_instrumentEditButton = nullptr;
    Quillmark::USwitch* m_samplerEditButton = nullptr;
    Quillmark::USwitch* m_highSlopeButton = nullptr;
    Quillmark::USwitch* m_lowSlopeButton = nullptr;
    Quillmark::USwitch* m_phaseSwitch = nullptr;
    Quillmark::USwitch* m_summingSwitch = nullptr;
    std::array<Quillmark::USwitch*, kDestinationCount> m_destinationOn {};
    std::array<Quillmark::USwitch*, kDestinationCount> m_destinationButtons {};
    Quillmark::USwitch* m_muteSwitch = nullptr;
    Quillmark::USwitch* m_soloSwitch = nullptr;
    Quillmark::USwitch* m_monitorSwitch = nullptr;
    Quillmark::USwitch* m_recordSwitch = nullptr;
    Quillmark::OPtr<LevelMeter> m_levelMeter;
    Quillmark::OPtr<ListBoxPopupDouble> m_inputPopup;
    Quillmark::OPtr<ListBoxPopupScroll> m_instrumentPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_midiChannelPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_automationPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_highSlopePopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_lowSlopePopup;
    Quillmark::OPtr<ListBoxPopupScroll> m_directPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_midiInputPopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_midiOutputPopup;
    std::vector<Quillmark::IPtr<Quillmark::IHostPort>> m_midiInputPorts;
    std::vector<Quillmark::IPtr<Quillmark::IHostPort>> m_midiOutputPorts;
};
