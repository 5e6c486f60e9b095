#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include "base/core/object/IPtr.h"

#include <array>

class ISpeakerOutputRacks;
class LevelMeter;

namespace Quillmark {
class IHostServiceDirectory;
class IHostValueStore;
class UBitmapCheckBox;
class UIntValue;
class URadioGroup;
class USwitch;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The speaker-control tab of the control-room page: the speaker output select A to D and
// the downmix preset select 1 to 4 with their names, the speaker buttons of the control
// room's arrangement (each its speaker's solo), the five solo groups, the bass-management
// switch of the I/O racks that carry the selected speaker output, the control room's meter
// with its level marker, volume (in dB, or dB SPL while the unit's setup asks for it) and
// peak, and the eighth knob on the control-room volume, labelled "Level".
//
// Every refresh looks for the control room's channel first; without it the tab hides and
// unbinds its controls and lets go of the host values it holds. The idle check, at most once
// a second (a tick that went backwards counts as elapsed), enables the bass-management
// switch only while a rack carries a connected multichannel output, and shows the stored
// setting; a touch switches the racks found at that moment and stores the state when any
// was found.
//
// Rules of use: the control-room page constructs the tab with the view manager's racks
// (null: no racks), calls createContent once and activates it with the page; a test may
// give other racks with setSpeakerRacks, which the next check and touch use. Main thread
// only.
class ControlRoomSpeakerControlView : public TouchPanelView, public CR_Device {
    QM_CLASS(ControlRoomSpeakerControlView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kSpeakerCount = 13;
    static constexpr Quillmark::int32 kSoloGroupCount = 5;
    static constexpr Quillmark::int32 kSelectCount = 4;
    // The idle check's least interval.
    static constexpr Quillmark::uint32 kBassCheckMs = 1000;
    static constexpr Quillmark::uint8 kLevelSlot = 7;
    // The speakers in the order their buttons are added.
    enum Speaker : Quillmark::int32 {
        kFrontLeft,
        kFrontCenter,
        kFrontRight,
        kRearLeft,
        kRearCenter,
        kRearRight,
        kSideLeft,
        kSideRight,
        kTopSideLeft,
        kTopSideRight,
        kFrontMidLeft,
        kFrontMidRight,
        kLfe
    };

    ControlRoomSpeakerControlView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ISpeakerOutputRacks* racks);
    ~ControlRoomSpeakerControlView() override;

    void setSpeakerRacks(ISpeakerOutputRacks* racks) { m_racks = racks; }

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // "dBSPL" of the unit's setup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void onIdle(const Quillmark::uint32* tick) override;
    bool draw(const Quillmark::URect& update) override;

    Quillmark::USwitch* speakerButton(Quillmark::int32 speaker) const { return m_speakers[size_t(speaker)]; }
    Quillmark::USwitch* soloGroupSwitch(Quillmark::int32 n) const { return m_soloGroups[size_t(n)]; }
    Quillmark::USwitch* bassSwitch() const { return m_bassSwitch; }
    Quillmark::IValue* bassValue() const { return m_bassValue.get(); }
    Quillmark::UBitmapCheckBox* outputButton(Quillmark::int32 k) const { return m_outputButtons[size_t(k)]; }
    Quillmark::UBitmapCheckBox* presetButton(Quillmark::int32 k) const { return m_presetButtons[size_t(k)]; }
    Quillmark::UIntValue* outputValue() const { return m_outputValue.get(); }
    Quillmark::URadioGroup* outputGroup() const { return m_outputGroup; }
    LevelMeter* meter() const { return m_meter.get(); }
    // Whether the tab holds the speaker-solo value of speaker, and "controlRoomArrangement".
    bool holdsSpeakerValue(Quillmark::int32 speaker) const { return m_speakerValues[size_t(speaker)] != nullptr; }
    bool holdsArrangement() const { return m_arrangement != nullptr; }
    // The level marker's top for a normalized volume.
    Quillmark::int32 markerTop(double volume) const;

private:
    Quillmark::IHostServiceDirectory* directory() const { return m_directory.get(); }
    Quillmark::TrackMixer::IMixerObject* roomChannel();
    Quillmark::IValue* roomValue(const Quillmark::char8* name);
    void hold(Quillmark::IPtr<Quillmark::IValue>& held, const Quillmark::char8* name);

    void refreshAll();
    void bindSwitch(Quillmark::USwitch* control, Quillmark::IValue* value, bool present);
    void applyArrangement();
    void observePresetNames();
    void refreshPresetSelect();
    void refreshOutputSelect();
    void updateMeterSource();
    void bindVolumeAndPeak();
    void updateVolumeLabel();
    void updateSpeakerIcons();
    bool handleNameOrLevelChange(Quillmark::IValue* value, Quillmark::int32 message);
    void releaseSpeakerValues();
    void checkBassManagement();
    void switchBassManagement();

    std::u16string volumeText();
    void drawMarkerAndVolume(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    void drawNames(Quillmark::UDrawDevice& port);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_store;
    ISpeakerOutputRacks* m_racks;
    Quillmark::uint32 m_lastCheck = 0;
    Quillmark::OPtr<LevelMeter> m_meter;
    Quillmark::TrackMixer::IMeterSource* m_meterSource = nullptr;
    Quillmark::OPtr<Quillmark::UIntValue> m_presetValue;
    Quillmark::OPtr<Quillmark::UIntValue> m_outputValue;
    Quillmark::OPtr<Quillmark::IValue> m_bassValue;
    // The controls and groups are held by the view tree.
    Quillmark::URadioGroup* m_presetGroup = nullptr;
    Quillmark::URadioGroup* m_outputGroup = nullptr;
    std::array<Quillmark::UBitmapCheckBox*, kSelectCount> m_presetButtons {};
    std::array<Quillmark::UBitmapCheckBox*, kSelectCount> m_outputButtons {};
    std::array<Quillmark::USwitch*, kSoloGroupCount> m_soloGroups {};
    Quillmark::USwitch* m_bassSwitch = nullptr;
    std::array<Quillmark::USwitch*, kSpeakerCount> m_speakers {};
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kSpeakerCount> m_iconsOff;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kSpeakerCount> m_iconsOn;
    Quillmark::IPtr<Quillmark::UBitmap> m_marker;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_arrangement;
    Quillmark::IPtr<Quillmark::IValue> m_presetSelect;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kSoloGroupCount> m_soloValues;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kSpeakerCount> m_speakerValues;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kSelectCount> m_presetNames;
    // The speaker outputs' "name" values observed, not referenced: forgotten with them.
    std::array<Quillmark::IValue*, kSelectCount> m_outputNames {};
    Quillmark::IValue* m_volume = nullptr;
    Quillmark::IValue* m_peak = nullptr;
};
