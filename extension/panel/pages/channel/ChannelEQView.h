#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include <array>

class LevelMeter;
class ListBoxPopupSingle;

namespace Quillmark {
class UMenu;
class USwitch;
namespace TrackMixer {
class IEQBandResponse;
}
} // namespace Quillmark

// The frequency that the x ratio t (0 at the left of the plot, 1 at its right) stands for
// on the EQ graph's axis between lowest and highest, clamped to them.
float eqFrequencyAt(double t, float lowest, float highest);

// The equaliser tab of the Channel page: the four-band EQ and the input filter of the shown
// channel. It draws their responses, the single-band responses of the bands in use, the
// band handles and the host's analyser in the graph, and lets a touch pick a band handle and
// drag its gain, frequency or Q (by the display manager's drag mode); beside the graph the
// channel meter with its fader pointer; the edit, bypass and preset-list buttons; the bands
// on the knobs on two label-pane pages (page 0 gain and frequency, page 1 Q and type, whose
// knob push opens the band's type list); and the EQ preset list.
//
// Rules of use as ChannelCommonView. The graph is redrawn on every idle call while the page
// is active. A band drag keeps the host's edits open until the touch ends, and ends with
// them when the page is deactivated. Main thread only.
class ChannelEQView final : public ChannelCommonView {
    QM_CLASS(ChannelEQView, ChannelCommonView)
public:
    static constexpr Quillmark::int32 kBandCount = 4;
    // The area that takes touches and is redrawn, and the plot that clips the curves.
    static constexpr Quillmark::Rect kGraphArea { 50, 79, 745, 324 };
    static constexpr Quillmark::Rect kPlotArea { 110, 99, 685, 314 };
    static constexpr Quillmark::int32 kPlotWidth = 575;
    static constexpr Quillmark::int32 kPlotHeight = 215;
    static constexpr Quillmark::int32 kHalfHeight = kPlotHeight / 2;
    static constexpr Quillmark::int32 kCentreLine = 99 + kHalfHeight;
    static constexpr Quillmark::Rect kMeterRect { 708, 96, 783, 291 };
    static constexpr Quillmark::Rect kFaderPointerStrip { 783, 92, 788, 295 };
    // A touch nearer than this to the handle of a band that is on takes it.
    static constexpr double kPickDistance = 20;
    // Q steps per pixel of a Q drag.
    static constexpr Quillmark::int32 kQStepsPerPixel = 128;
    // The curve colours, normal and bypassed.
    static constexpr Quillmark::uint32 kFilterFill = 0x4040C040;
    static constexpr Quillmark::uint32 kFilterOutline = 0x6040C040;
    static constexpr Quillmark::uint32 kResponseFill = 0x8040C040;
    static constexpr Quillmark::uint32 kResponseOutline = 0xC040C040;
    static constexpr Quillmark::uint32 kBypassedFill = 0x8070A070;
    static constexpr Quillmark::uint32 kBypassedOutline = 0xC070A070;

    ChannelEQView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelEQView() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    // The view's idle call: a pending rebind, else the graph's redraw.
    void onIdle(const Quillmark::uint32* tick) override;
    void createContent() override;
    void popupEvent(Quillmark::UView* popup) override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    using ChannelCommonView::onIdle;

    // The panel point of a band handle at frequency (Hz) and gain (dB) on the given axes.
    static Quillmark::Point handlePoint(float frequency, float gain, float lowestFrequency, float highestFrequency,
        float lowestGain, float highestGain);

    Quillmark::int32 draggedBand() const { return m_draggedBand; }
    bool eqPresent() const { return m_eqPresent; }
    bool rebindPending() const { return m_rebindPending; }
    bool gainEditOpen(Quillmark::int32 band) const { return m_gainEditOpen[size_t(band)]; }
    bool freqEditOpen(Quillmark::int32 band) const { return m_freqEditOpen[size_t(band)]; }
    bool qEditOpen(Quillmark::int32 band) const { return m_qEditOpen[size_t(band)]; }
    Quillmark::USwitch* editButton() const { return m_editButton; }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton; }
    Quillmark::USwitch* presetListButton() const { return m_presetListButton; }
    ListBoxPopupSingle* typeList() const { return m_typeList.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }
    Quillmark::UMenu* presetMenu() const { return m_presetMenu.get(); }
    Quillmark::int32 typeListBand() const { return m_typeListBand; }
    Quillmark::IValue* typeSelection(Quillmark::int32 band) const { return m_typeSelection[size_t(band)].get(); }
    Quillmark::IValue* gainInvert(Quillmark::int32 band) const { return m_gainInvert[size_t(band)].get(); }
    Quillmark::IValue* typeKnobPush(Quillmark::int32 band) const { return m_typeKnobPush[size_t(band)]; }
    LevelMeter* meter() const { return m_meter.get(); }

private:
    using BandValues = std::array<Quillmark::IValue*, kBandCount>;

    // The page's own values and controls.
    void createPageValues();
    void createButtons();
    void createLabelPanes();
    LabelPane* pane(Quillmark::int32 page) const;
    // Binding.
    void takeValues();
    void countFftUse(Quillmark::IValue* held);
    void refreshPresetButton();
    void bindBypassButton(Quillmark::IValue* value);
    void bindPanes();
    void setGainSlot(Quillmark::int32 band);
    void setFrequencySlot(Quillmark::int32 band);
    void setQSlot(Quillmark::int32 band);
    void setTypeSlot(Quillmark::int32 band);
    void clearPaneSlots();
    void forgetValues();
    // Value changes.
    bool bandValueChanged(Quillmark::IValue* value);
    void typeKnobPushed(Quillmark::int32 band);
    std::vector<Quillmark::String> typeTexts(Quillmark::IValue& type);
    void openPresetList();
    void releasePresetMenu();
    void closeListsAtOnce();
    // Touch editing.
    void endBandEdits(Quillmark::int32 band);
    void endAllBandEdits();
    void openEdit(Quillmark::IValue* value, bool& open);
    void closeEdit(Quillmark::IValue* value, bool& open);
    Quillmark::int32 pickBand(Quillmark::TrackMixer::IEQBandResponse& bands, const Quillmark::UPoint& p,
        const float* gainRange, const float* frequencyRange);
    // The page is shown, active and a band is dragged.
    bool dragGoesOn();
    void dragBand(Quillmark::int32 band, const float* gainRange, const float* frequencyRange);
    void dragStep(Quillmark::int32 band, const Quillmark::UPoint& p, const float* gainRange,
        const float* frequencyRange, Quillmark::UPoint& qStart, Quillmark::int32& qStartValue);
    // Drawing.
    void drawFaderPointer(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    void drawGraph(Quillmark::UDrawDevice& port);
    bool bandInUse(Quillmark::int32 band) const;
    void invalidate(const Quillmark::Rect& rect);

    Quillmark::USwitch* m_editButton = nullptr;
    Quillmark::USwitch* m_bypassButton = nullptr;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
    Quillmark::USwitch* m_presetListButton = nullptr;
    bool m_eqPresent = false;
    bool m_rebindPending = false;
    Quillmark::IPtr<Quillmark::UBitmap> m_faderPointer;
    Quillmark::IPtr<Quillmark::UBitmap> m_bypassIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_onIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_invertIcon;
    BandValues m_typeKnobPush {};
    std::array<Quillmark::IPtr<Quillmark::IValue>, kBandCount> m_typeSelection;
    Quillmark::int32 m_typeListBand = 0;
    Quillmark::int32 m_draggedBand = -1;
    std::array<bool, kBandCount> m_gainEditOpen {};
    std::array<bool, kBandCount> m_freqEditOpen {};
    std::array<bool, kBandCount> m_qEditOpen {};
    Quillmark::IValue* m_inputFilterBypass = nullptr;
    Quillmark::IValue* m_editSetting = nullptr;
    Quillmark::IValue* m_eqSlotOn = nullptr;
    Quillmark::IValue* m_presetValue = nullptr;
    Quillmark::IValue* m_eqBypass = nullptr;
    Quillmark::IValue* m_fftUseCount = nullptr;
    BandValues m_bandOn {};
    BandValues m_bandType {};
    BandValues m_bandGain {};
    BandValues m_bandFreq {};
    BandValues m_bandQ {};
    std::array<Quillmark::IPtr<Quillmark::IValue>, kBandCount> m_gainInvert;
    Quillmark::OPtr<LevelMeter> m_meter;
    Quillmark::OPtr<ListBoxPopupSingle> m_typeList;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
    // The label-pane pages' selector, held by the view tree.
    LabelPaneSelector* m_selector = nullptr;
};
