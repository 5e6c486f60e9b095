#pragma once

#include "extension/panel/pages/channel/ChannelDynamicsTabView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>

class LevelMeter;

namespace Quillmark {
class USwitch;
} // namespace Quillmark

// The compressor page of the dynamics tab: the selected channel's compressor of one of three
// types (1 "Plain Squeeze", 2 "Valve Squeeze", 3 "RetroSqueeze"; 0 none or another effect),
// its transfer curve with the gain reduction, which a drag on the graph edits (across the
// threshold or the input, down the ratio; fine at a fifth of the rate in drag mode 2), the
// channel's meter with the fader pointer, the edit, bypass, preset-list and strip buttons,
// and the knobs: the type on the first (a push opens the type list, a turn moves its row,
// the next push applies it; its second row switches the module on, or off by removing the
// effect), the type's parameters on knobs 2 to 7 and the way back to the strip page on the
// eighth.
//
// A structural change (another type, the module switched, a value going away) rebinds at
// the next idle call; a type set from the panel rebinds at once. Values of a channel that
// the host destroyed are only forgotten, never called.
//
// Rules of use as ChannelDynamicsTabView; the dynamics tab constructs it with itself (or none:
// then the strip button and the eighth knob lead nowhere). Main thread only.
class ChannelDynamicsCompressorView final : public ChannelDynamicsTabView {
    QM_CLASS(ChannelDynamicsCompressorView, ChannelDynamicsTabView)
public:
    static constexpr Quillmark::Rect kGraphRect { 110, 136, 685, 351 };
    static constexpr Quillmark::Rect kGraphTouchArea { 100, 126, 695, 361 };
    static constexpr Quillmark::Rect kReductionBar { 110, 136, 140, 351 };
    static constexpr Quillmark::Rect kMeterRect { 708, 135, 783, 330 };
    static constexpr Quillmark::Rect kFaderPointerStrip { 783, 131, 788, 334 };
    // The drag mode of a fine drag, and its rate.
    static constexpr Quillmark::int32 kFineDragMode = 2;
    static constexpr float kFineRate = 0.2f;
    // The dynamics tab's page that the strip button and the eighth knob lead to.
    static constexpr Quillmark::int32 kStripPage = 0;

    ChannelDynamicsCompressorView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, TouchPanelView* dynamicsPage);
    ~ChannelDynamicsCompressorView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* ticks) override;
    using ChannelDynamicsTabView::onIdle;

    // Loads the type of the menu tag, without the host asking, and rebinds.
    void setCompressorType(Quillmark::int32 index);

    Quillmark::int32 compressorType() const { return m_compressorType; }
    bool rebindPending() const { return m_rebindPending; }
    bool dragging() const { return m_dragging; }
    bool editOpen() const { return m_thresholdEditOpen || m_inputEditOpen || m_ratioEditOpen; }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton; }
    Quillmark::IValue* typeKnobPush() const { return m_typeKnobPush; }
    Quillmark::IValue* typeSelection() const { return m_typeSelection.get(); }
    Quillmark::IValue* compressorOnValue() const { return m_compressorOnValue.get(); }
    Quillmark::IValue* stripKnobValue() const { return m_stripKnobValue.get(); }
    LevelMeter* levelMeter() const { return m_levelMeter.get(); }

    // What the page uses a value of the compressor part for.
    enum Use : Quillmark::int32 {
        kThreshold,
        kInput,
        kRatio,
        kGainReduction,
        kPreset,
        kBypass,
        kAttack,
        kRelease,
        kAutoRelease,
        kMakeup,
        kAutoMakeup,
        kSideChain,
        kOutput,
        kDrive,
        kMix,
        kPunch,
        kUseCount,
        kNone = kUseCount
    };
    Quillmark::IValue* value(Use use) const { return use < kUseCount ? m_values[size_t(use)] : nullptr; }

private:
    void createPageValues();
    void createButtons();
    void createLabelPane();
    void takeValues();
    void closeEdits();
    void clearValueFields();
    void assignKnobs();
    void assignTypeKnob();
    void clearParameterSlots(bool forget);
    void openTypeList() override;
    void typeKnobPushed();
    void valueChanged(Quillmark::IValue* value) override;
    // A structural change: the page rebinds at the next idle call.
    void valueGone(Quillmark::IValue* value) override;
    void typeChosen(Quillmark::int32 tag) override;
    KIV_ChParameters* presetPart() override;
    Quillmark::IValue* presetValue() override;
    void forgetBypass();
    void bindBypass();
    void drawGraph(Quillmark::UDrawDevice& port);
    void drawLevel(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    // The value a drag moves across: the threshold of type 1, else the input.
    Quillmark::IValue* dragValue() const;
    bool& dragEditFlag();
    bool fineDrag() const;
    void drag(const Quillmark::UPoint& start);

    // Held by the page's view tree.
    Quillmark::USwitch* m_bypassButton = nullptr;
    bool m_compressorOn = false;
    bool m_rebindPending = false;
    Quillmark::int32 m_compressorType = 0;
    Quillmark::IPtr<Quillmark::UBitmap> m_valveIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_retroIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_faderPointer;
    Quillmark::IPtr<Quillmark::UBitmap> m_sideChainIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_autoMakeupIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_autoReleaseIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_punchIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_onIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_bypassIcon;
    Quillmark::IValue* m_typeKnobPush = nullptr;
    Quillmark::IPtr<Quillmark::IValue> m_typeSelection;
    Quillmark::IPtr<Quillmark::IValue> m_compressorOnValue;
    Quillmark::IPtr<Quillmark::IValue> m_stripKnobValue;
    bool m_dragging = false;
    bool m_thresholdEditOpen = false;
    bool m_inputEditOpen = false;
    bool m_ratioEditOpen = false;
    Quillmark::IValue* m_slotOn = nullptr;
    Quillmark::IValue* m_effectType = nullptr;
    // The values of the type by their use (Use), each may be missing.
    std::array<Quillmark::IValue*, kUseCount> m_values {};
    Quillmark::OPtr<LevelMeter> m_levelMeter;
};
