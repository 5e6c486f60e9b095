#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>

class LevelMeter;
class ListBoxPopupSingle;

namespace Quillmark {
class UMenu;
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
// Rules of use as ChannelCommonView; the dynamics tab constructs it with itself (or none:
// then the strip button and the eighth knob lead nowhere). Main thread only.
class ChannelDynamicsCompressorView final : public ChannelCommonView {
    QM_CLASS(ChannelDynamicsCompressorView, ChannelCommonView)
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
        JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner, TouchPanelView* dynamicsPage);
    ~ChannelDynamicsCompressorView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    void popupEvent(Quillmark::UView* popup) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* ticks) override;
    using ChannelCommonView::onIdle;

    // Loads the type of the menu tag, without the host asking, and rebinds.
    void setCompressorType(Quillmark::int32 index);

    Quillmark::int32 compressorType() const { return m_compressorType; }
    bool rebindPending() const { return m_rebindPending; }
    bool dragging() const { return m_dragging; }
    bool editOpen() const { return m_thresholdEditOpen || m_inputEditOpen || m_ratioEditOpen; }
    Quillmark::USwitch* editButton() const { return m_editButton; }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton; }
    Quillmark::USwitch* presetListButton() const { return m_presetListButton; }
    Quillmark::USwitch* stripButton() const { return m_stripButton; }
    Quillmark::IValue* typeKnobPush() const { return m_typeKnobPush; }
    Quillmark::IValue* typeSelection() const { return m_typeSelection.get(); }
    Quillmark::IValue* compressorOnValue() const { return m_compressorOnValue.get(); }
    Quillmark::IValue* stripKnobValue() const { return m_stripKnobValue.get(); }
    ListBoxPopupSingle* typeList() const { return m_typeList.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }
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
    void openTypeList();
    void typeKnobPushed();
    void onValueChanged(Quillmark::IValue* value);
    void openPresetList();
    void closeLists(bool animate);
    void releaseMenus();
    void attachLists(bool attach);
    void invalidateArea(const Quillmark::Rect& rect);
    void forgetBypass();
    void bindBypass();
    void drawGraph(Quillmark::UDrawDevice& port);
    void drawLevel(Quillmark::UDrawDevice& port, const Quillmark::URect& update);
    // The value a drag moves across: the threshold of type 1, else the input.
    Quillmark::IValue* dragValue() const;
    bool& dragEditFlag();
    bool fineDrag() const;
    void drag(const Quillmark::UPoint& start);

    TouchPanelView* m_dynamicsPage;
    // Held by the page's view tree.
    Quillmark::USwitch* m_editButton = nullptr;
    Quillmark::USwitch* m_bypassButton = nullptr;
    Quillmark::USwitch* m_presetListButton = nullptr;
    Quillmark::USwitch* m_stripButton = nullptr;
    Quillmark::IPtr<Quillmark::UMenu> m_typeMenu;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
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
    Quillmark::IValue* m_editSetting = nullptr;
    Quillmark::IValue* m_slotOn = nullptr;
    Quillmark::IValue* m_effectType = nullptr;
    // The values of the type by their use (Use), each may be missing.
    std::array<Quillmark::IValue*, kUseCount> m_values {};
    Quillmark::OPtr<LevelMeter> m_levelMeter;
    Quillmark::OPtr<ListBoxPopupSingle> m_typeList;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
};
