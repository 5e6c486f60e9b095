#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include <map>

class LevelMeter;
class VolumeNumKeyEdit;

namespace Quillmark {
class IHostServiceDirectory;
class UBitmapCheckBox;
class UIntValue;
class URadioGroup;
class USwitch;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The main tab of the control-room page: the phones (side 1) on the left, the control room
// (side 0) in the middle and the solo/listen column on the right. Each side shows and sets
// its level, on/off, click (on, level, pan), listen enable and listen level, with a meter,
// a volume marker and the peak; the control room adds REF, DIM and the level in dB or dB
// SPL. The right column sets the listen position (SOLO, AFL, PFL: the pair of "SoloListen"
// and the mixer's "listenPos"), shows whether a solo or listen is active and cancels every
// one when touched, and holds the listen dim. The eight knobs carry the same values.
//
// Channels are looked up again at every rebinding. Values of a channel that the host has
// removed are only forgotten, never called. Each channel value is observed once per side.
//
// Rules of use: the control-room page constructs the tab, calls createContent once and
// activates and deactivates it with the page. Main thread only.
class ControlRoomMainView : public TouchPanelView, public CR_Device {
    QM_CLASS(ControlRoomMainView, TouchPanelView)
public:
    static constexpr Quillmark::uint8 kControlRoomSide = 0;
    static constexpr Quillmark::uint8 kPhonesSide = 1;
    // Kinds of the edit rectangles: the four fields and the peak text.
    enum EditKind : Quillmark::int32 { kListenLevel,
        kClickLevel,
        kClickPan,
        kLevel,
        kPeakText };
    enum SwitchIndex : Quillmark::int32 {
        kPhonesClick,
        kPhonesListenEnable,
        kPhonesOn,
        kControlRoomClick,
        kControlRoomListenEnable,
        kControlRoomOn,
        kReference,
        kDim,
        kListenActiveSwitch,
        kSwitchCount
    };
    enum ListenPosition : Quillmark::int32 { kSolo,
        kAfl,
        kPfl };

    ControlRoomMainView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~ControlRoomMainView() override;

    // The rectangle of the kind on the side; empty for any other.
    static Quillmark::URect editRect(Quillmark::int32 kind, Quillmark::int32 side);

    Quillmark::USwitch* switchAt(Quillmark::int32 index) const { return m_switches[index].get(); }
    Quillmark::UBitmapCheckBox* listenButton(Quillmark::int32 position) const { return m_listenButtons[position]; }
    Quillmark::UIntValue* listenPosition() const { return m_listenPosition.get(); }
    NumKeyEdit* field(Quillmark::int32 kind, Quillmark::int32 side) const { return m_fields[side][kind]; }
    NumKeyEdit* listenDimField() const { return m_listenDimField; }
    LevelMeter* meter(Quillmark::int32 side) const { return m_meters[side].get(); }
    Quillmark::IValue* listenActive() const { return m_listenActive.get(); }
    Quillmark::IValue* clickKnobMode() const { return m_clickKnobMode.get(); }
    Quillmark::IValue* splSwitch() const { return m_splSwitch.get(); }

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // "SoloListen" and "dBSPL" of the setup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    // The channel values the tab lists per side.
    enum ValueName : Quillmark::int32 {
        kVolumeMerger,
        kInputMergerSelected,
        kClickVolume,
        kClickPanValue,
        kClick,
        kVolume,
        kPeak,
        kValueNameCount
    };

    Quillmark::TrackMixer::IMixerObject* channel(Quillmark::int32 side);
    Quillmark::IValue* channelValue(Quillmark::int32 side, const Quillmark::char8* name);
    Quillmark::IHostServiceDirectory* directory() const { return m_directory.get(); }
    Quillmark::OPtr<Quillmark::USwitch> makeSwitch(
        const Quillmark::URect& rect, const Quillmark::char8* bitmap, Quillmark::int32 style);
    void setHostValue(Quillmark::IValue* value, Quillmark::int32 integer);

    void refresh();
    void bindChannelValue(Quillmark::int32 side, const Quillmark::char8* name, Quillmark::USwitch* control);
    void bindControlRoomValue(const Quillmark::char8* name, Quillmark::USwitch* control);
    void bindOwnValue(Quillmark::USwitch* control, Quillmark::IValue* value);
    void bindControlRoomControls();
    void bindEditFields(Quillmark::int32 side);
    void bindMeter(Quillmark::int32 side);
    void updateKnobLabels();
    void bindClickSlot(Quillmark::uint8 slot, Quillmark::int32 side, bool level);
    void bindPlainSlot(Quillmark::uint8 slot, Quillmark::IValue* value, Quillmark::uint32 style);
    void updateSplText();
    void syncListenPosition();
    void updateListenActive();
    void cancelListen();
    void listenPositionChosen();
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 message);
    void clearEditField(Quillmark::int32 side, Quillmark::int32 kind);
    void dropChannelValue(Quillmark::int32 side, Quillmark::int32 name);
    Quillmark::int32 sideOfValue(Quillmark::IValue* value, Quillmark::int32 name) const;
    void setFieldColour(NumKeyEdit* edit, bool grey);
    void drawVolumeMarker(Quillmark::int32 side);
    void drawValueText(Quillmark::int32 side, const Quillmark::char8* name);
    void drawSplLabel();
    bool soundLevelOn();

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::USwitch> m_switches[kSwitchCount];
    Quillmark::OPtr<Quillmark::UIntValue> m_listenPosition;
    // Held by the view tree.
    Quillmark::URadioGroup* m_listenGroup = nullptr;
    Quillmark::UBitmapCheckBox* m_listenButtons[3] = {};
    Quillmark::IPtr<Quillmark::IValue> m_listenDim;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_outputSelect;
    Quillmark::IPtr<Quillmark::IValue> m_listenPos;
    Quillmark::IPtr<Quillmark::IValue> m_soloDisplay;
    Quillmark::IPtr<Quillmark::IValue> m_listenDisplay;
    // The phones channel's "name", not referenced: forgotten with its channel.
    Quillmark::IValue* m_phonesName = nullptr;
    Quillmark::OPtr<Quillmark::IValue> m_listenActive;
    Quillmark::OPtr<Quillmark::IValue> m_clickKnobMode;
    Quillmark::OPtr<Quillmark::IValue> m_clickLevelSelected;
    Quillmark::OPtr<Quillmark::IValue> m_clickPanSelected;
    Quillmark::OPtr<Quillmark::IValue> m_splSwitch;
    // The switch's integer last written to "dBSPL" (its start value at first).
    Quillmark::int32 m_splWritten = 0;
    Quillmark::IPtr<Quillmark::UBitmap> m_marker;
    // Per value name, side -> the channel's value (observed, not referenced).
    std::map<Quillmark::int32, Quillmark::IValue*> m_values[kValueNameCount];
    Quillmark::OPtr<LevelMeter> m_meters[2];
    std::map<Quillmark::int32, Quillmark::TrackMixer::IMeterSource*> m_meterSources;
    // Held by the view tree.
    NumKeyEdit* m_fields[2][4] = {};
    NumKeyEdit* m_listenDimField = nullptr;
};
