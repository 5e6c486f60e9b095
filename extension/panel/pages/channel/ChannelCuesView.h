#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/pages/channel/ChannelCommonView.h"

#include <array>

class LevelCrossbar;
class NumKeyEdit;

namespace Quillmark {
class USwitch;
}

// The cue tab of the Channel page: the four cue sends of the selected channel, each with a
// level and a pan bar and their numeric fields, an on and a pre/post switch and the name of
// the studio channel it feeds; the channel's edit button, the cue-bypass switch, and the
// eight cue values on the knobs (slot 7 gives way to the channel level while the level
// slider is open).
//
// Rules of use as ChannelCommonView. Main thread only.
class ChannelCuesView final : public ChannelCommonView, public CR_Device {
    QM_CLASS(ChannelCuesView, ChannelCommonView)
public:
    static constexpr Quillmark::int32 kCueCount = 4;
    // The rows of cue n lie kCuePitch * n lower than cue 0's.
    static constexpr Quillmark::int32 kCuePitch = 78;
    static constexpr Quillmark::Rect kLevelBarRect { 75, 91, 388, 121 };
    static constexpr Quillmark::Rect kPanBarRect { 75, 130, 388, 160 };
    static constexpr Quillmark::Rect kLevelEditRect { 317, 97, 381, 115 };
    static constexpr Quillmark::Rect kPanEditRect { 317, 136, 381, 154 };
    static constexpr Quillmark::Rect kOnRect { 412, 89, 472, 123 };
    static constexpr Quillmark::Rect kPrePostRect { 474, 89, 534, 123 };
    static constexpr Quillmark::Rect kNameRect { 603, 91, 795, 121 };

    ChannelCuesView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelCuesView() override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

    LevelCrossbar* levelBar(Quillmark::int32 n) const { return m_levelBars[size_t(n)]; }
    LevelCrossbar* panBar(Quillmark::int32 n) const { return m_panBars[size_t(n)]; }
    NumKeyEdit* levelEdit(Quillmark::int32 n) const { return m_levelEdits[size_t(n)]; }
    Quillmark::USwitch* bypassSwitch() const { return m_bypassSwitch; }
    Quillmark::USwitch* editButton() const { return m_editButton; }
    bool usesPreBitmaps(Quillmark::int32 n) const { return m_pre[size_t(n)]; }

private:
    enum BarPiece { kLeftPiece,
        kRightPiece,
        kCentrePiece,
        kPieceCount };

    static Quillmark::Rect cueRect(const Quillmark::Rect& rect, Quillmark::int32 n);
    void forgetCueValues();
    void setBarBitmaps(Quillmark::int32 n, bool pre);
    void updateBypassImage();
    void setLevelSlot(Quillmark::int32 n);
    void setPanSlot(Quillmark::int32 n);
    void readStudioNames();
    void dropStudioNames(bool unobserveThem);
    void clearCueSlots();
    bool cueValueChanged(Quillmark::IValue* value);

    Quillmark::IPtr<Quillmark::UBitmap> m_starLit;
    Quillmark::IPtr<Quillmark::UBitmap> m_starUnlit;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kPieceCount> m_postPieces;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kPieceCount> m_prePieces;
    Quillmark::IPtr<Quillmark::UBitmap> m_onIcon;
    Quillmark::IPtr<Quillmark::UBitmap> m_preIcon;
    Quillmark::IValue* m_editSettingValue = nullptr;
    Quillmark::IValue* m_bypassValue = nullptr;
    std::array<Quillmark::IValue*, kCueCount> m_cueVolume {};
    std::array<Quillmark::IValue*, kCueCount> m_cuePan {};
    std::array<Quillmark::IValue*, kCueCount> m_cueOn {};
    std::array<Quillmark::IValue*, kCueCount> m_cuePrePost {};
    std::array<Quillmark::IPtr<Quillmark::IValue>, kCueCount> m_studioNames;
    std::array<bool, kCueCount> m_pre {};
    // The controls and the pane are held by the page's view tree.
    Quillmark::USwitch* m_editButton = nullptr;
    Quillmark::USwitch* m_bypassSwitch = nullptr;
    std::array<LevelCrossbar*, kCueCount> m_levelBars {};
    std::array<LevelCrossbar*, kCueCount> m_panBars {};
    std::array<NumKeyEdit*, kCueCount> m_levelEdits {};
    std::array<NumKeyEdit*, kCueCount> m_panEdits {};
    std::array<Quillmark::USwitch*, kCueCount> m_onSwitches {};
    std::array<Quillmark::USwitch*, kCueCount> m_prePostSwitches {};
};
