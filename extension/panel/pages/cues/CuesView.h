#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include <map>

class LevelMeter;

namespace Quillmark {
class IHostServiceDirectory;
class USwitch;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The cue-mix page of the touch panel: the control room's four cue mixes side by side. Cue n
// (0 to 3) is the host's n-th studio channel; per cue the page shows and sets its sources
// (external return, main mix, cue sends), talkback and click with their levels, the click
// pan, the mute and the level, with a meter, a level marker and the peak. The eight knobs
// carry each cue's click level (or click pan) and level; the click knobs' two lamps choose
// between level and pan as a radio pair.
//
// A cue whose studio channel the host does not offer is an inert column. Channels are looked
// up again at every rebinding; values of a channel that the host has removed are only
// forgotten, never called. Each channel value is observed once per cue. While the panel is
// not live the page draws black and swallows touches.
//
// Rules of use: the view manager constructs the page, calls createContent once and activates
// and deactivates it. Main thread only.
class CuesView : public TouchPanelView, public CR_Device {
    QM_CLASS(CuesView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kPageId = 7;
    static constexpr Quillmark::int32 kCueCount = 4;
    // The columns of fieldRect: the four fields, the peak text and the meter.
    enum Column : Quillmark::int32 { kTalkbackLevel,
        kClickLevel,
        kClickPan,
        kLevel,
        kPeakText,
        kMeter };
    // A cue's switches, in the order of their creation.
    enum SwitchIndex : Quillmark::int32 { kExtReturn,
        kCueSends,
        kMainMix,
        kTalkback,
        kClick,
        kMute,
        kSwitchCount };

    CuesView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~CuesView() override;

    // The rectangle of column 0 to 5 of cue 0 to 3; empty for any other.
    static Quillmark::URect fieldRect(Quillmark::int32 column, Quillmark::int32 cue);
    // The clip rectangle of cue 0 to 3's level marker; empty for any other.
    static Quillmark::URect levelMarkerRect(Quillmark::int32 cue);
    // The top of a marker of that height at normalised position inside the cue's rectangle.
    static Quillmark::int32 levelMarkerTop(Quillmark::int32 cue, double position, Quillmark::int32 height);

    Quillmark::USwitch* switchAt(Quillmark::int32 cue, Quillmark::int32 index) const
    {
        return m_switches[cue][index].get();
    }
    NumKeyEdit* field(Quillmark::int32 cue, Quillmark::int32 column) const { return m_fields[cue][column]; }
    LevelMeter* meter(Quillmark::int32 cue) const { return m_meters[cue].get(); }
    Quillmark::IValue* clickKnobMode() const { return m_clickKnobMode.get(); }
    Quillmark::IValue* clickLevelSelected() const { return m_clickLevelSelected.get(); }
    Quillmark::IValue* clickPanSelected() const { return m_clickPanSelected.get(); }
    bool isPanelLive() const { return m_panelLive; }

    void createContent() override;
    void setAvailable(bool live) override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    // The channel values observed per cue.
    enum ValueName : Quillmark::int32 {
        kName,
        kVolumeMerger,
        kInputMergerSelected,
        kClickVolume,
        kClickPanValue,
        kClickValue,
        kVolume,
        kPeak,
        kValueNameCount
    };
    enum class Release { kRelease,
        kForget };

    Quillmark::TrackMixer::IMixerObject* studioChannel(Quillmark::int32 cue);
    Quillmark::IValue* cueValue(Quillmark::int32 cue, const Quillmark::char8* name);
    Quillmark::IValue* recorded(Quillmark::int32 name, Quillmark::int32 cue) const;

    void bindAll();
    void dropStaleCues();
    bool recordedValuesLive(Quillmark::int32 cue);
    void bindCueControl(Quillmark::int32 cue, const Quillmark::char8* name, Quillmark::int32 index);
    void unbindSwitches(Quillmark::int32 cue, Release mode);
    void recordCueValues(Quillmark::int32 cue, bool found);
    void bindFields(Quillmark::int32 cue);
    void releaseCue(Quillmark::int32 cue, Release mode);
    void updateKnobs();
    void detachStaleKnobs();
    void detachStaleKnob(Quillmark::uint8 slot, Quillmark::IValue* current, const Quillmark::char8* name);
    void updateMeters();
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 message);
    void clickLampChanged(Quillmark::IValue* lamp, Quillmark::int32 mode);
    void dropValue(Quillmark::int32 name, Quillmark::int32 cue, Quillmark::IValue* value);
    Quillmark::int32 findCue(Quillmark::int32 name, Quillmark::IValue* value) const;
    void applyColour(Quillmark::int32 cue, Quillmark::int32 column, Quillmark::int32 governing);
    // The meters of the channel's "meter" child, or null.
    Quillmark::OPtr<Quillmark::TrackMixer::IMeterSource> meterSourceOf(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::int32 channelWidth(Quillmark::TrackMixer::IMixerObject* channel);
    void drawTitle(Quillmark::int32 cue);
    void drawLevelMarker(Quillmark::int32 cue);
    void drawPeak(Quillmark::int32 cue);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    bool m_panelLive = true;
    Quillmark::OPtr<Quillmark::USwitch> m_switches[kCueCount][kSwitchCount];
    // The host value each switch is bound to (not referenced: forgotten with its channel).
    Quillmark::IValue* m_switchValues[kCueCount][kSwitchCount] = {};
    Quillmark::OPtr<Quillmark::IValue> m_clickKnobMode;
    Quillmark::OPtr<Quillmark::IValue> m_clickLevelSelected;
    Quillmark::OPtr<Quillmark::IValue> m_clickPanSelected;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoom;
    // Per value name, cue -> the channel's value (observed, not referenced; may be null).
    std::map<Quillmark::int32, Quillmark::IValue*> m_values[kValueNameCount];
    Quillmark::OPtr<LevelMeter> m_meters[kCueCount];
    std::map<Quillmark::int32, Quillmark::TrackMixer::IMeterSource*> m_meterSources;
    // Held by the view tree.
    NumKeyEdit* m_fields[kCueCount][4] = {};
    Quillmark::IPtr<Quillmark::UBitmap> m_marker;
};
