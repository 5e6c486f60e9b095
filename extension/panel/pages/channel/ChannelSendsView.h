#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

#include <array>

class LevelCrossbar;
class ListBoxPopupScroll;
class ListBoxPopupSingle;
class NumKeyEdit;

namespace Quillmark {
class UDrawDevice;
class UMenu;
class USwitch;
} // namespace Quillmark

// The sends tab of the Channel page: the eight sends of the shown channel, each a row with
// its level bar and numeric field, a pan button with a small picture of the send's panner
// (its press opens the sends panner tab on that send), on and pre/post switches, an edit
// button (the send's plug-in tab) and a destination button with the destination's name,
// which opens the destination chooser: a two-column list over the host's destination tree,
// or for a MIDI channel one list of the MIDI send's effect entries. Above the rows the
// channel-settings button, the linked-panner switch and the sends-bypass switch, lit blue
// while any send is on; knob n carries send n's level, on and pre/post (knob 8 gives way to
// the channel level while the level slider holds it).
//
// A change of a send's destination or panner type rebinds the whole page; the destination
// tree is walked iteratively and no deeper than SendDestinationTree::kMostDepth levels.
//
// Rules of use as ChannelCommonView; the destination popups are the view manager's subviews
// while the page is active. Main thread only.
class ChannelSendsView final : public ChannelCommonView {
    QM_CLASS(ChannelSendsView, ChannelCommonView)
public:
    static constexpr Quillmark::int32 kSendCount = 8;
    // Row n lies kRowPitch * n lower than row 0.
    static constexpr Quillmark::int32 kRowPitch = 39;
    static constexpr Quillmark::Rect kSettingsRect { 5, 43, 61, 75 };
    static constexpr Quillmark::Rect kLinkRect { 350, 48, 410, 82 };
    static constexpr Quillmark::Rect kBypassRect { 474, 48, 534, 82 };
    static constexpr Quillmark::Rect kLevelBarRect { 75, 91, 343, 121 };
    static constexpr Quillmark::Rect kLevelFieldRect { 272, 97, 336, 115 };
    static constexpr Quillmark::Rect kPanRect { 350, 89, 410, 123 };
    static constexpr Quillmark::Rect kOnRect { 412, 89, 472, 123 };
    static constexpr Quillmark::Rect kPrePostRect { 474, 89, 534, 123 };
    static constexpr Quillmark::Rect kEditRect { 536, 89, 596, 123 };
    static constexpr Quillmark::Rect kDestinationRect { 600, 89, 791, 123 };
    // The picture's area (update test and clip), its box, and the destination name's area.
    static constexpr Quillmark::Rect kPictureArea { 366, 92, 394, 120 };
    static constexpr Quillmark::Rect kPictureBox { 367, 93, 392, 118 };
    static constexpr Quillmark::Rect kNameArea { 603, 90, 767, 122 };
    static constexpr Quillmark::Point kTreeAnchor { 212, 86 };
    static constexpr Quillmark::Point kListAnchor { 404, 86 };

    // The host values of one send, in the order the page binds them.
    enum SendValue : Quillmark::int32 {
        kLevel,
        kOn,
        kPrePost,
        kEdit,
        kDestination,
        kPanType,
        kPanBypass,
        kPanA,
        kPanB,
        kPanC,
        kPanD,
        kPanMode,
        kPanScaleX,
        kPanScaleY,
        kPanRotation,
        kPanTiltY,
        kPanTiltX,
        kPanObjectMode,
        kPanElevationOn,
        kPanElevationMode,
        kSendValueCount
    };
    // The panner kinds (KIV_Pan's kinds).
    enum PanKind : Quillmark::int32 {
        kNoPanner = 0,
        kPlainPlacer = 1,
        kBlendShift = 2,
        kBlendShiftV6 = 3,
        kRoundPlacer = 4,
        kRoundPlacerV5 = 5,
        kOmnimixPro = 6,
        kMultiPanner = 7,
        kPanKindCount = 8
    };

    ChannelSendsView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelSendsView() override;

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
    void popupEvent(Quillmark::UView* popup) override;
    void closePopups() override;

    // A rectangle of row 0 moved to row n.
    static Quillmark::Rect rowRect(const Quillmark::Rect& rect, Quillmark::int32 n);
    // "%d.%d" of a mask's speakers without the two LFE bits and of its LFE bits; empty when
    // both are 0.
    static Quillmark::String formatSpeakerArrangement(Quillmark::uint64 mask);

    Quillmark::IValue* sendValue(SendValue which, Quillmark::int32 n) const { return m_values[which][size_t(n)]; }
    Quillmark::int32 panKind(Quillmark::int32 n) const { return m_panKind[size_t(n)]; }
    Quillmark::uint64 destinationArrangement(Quillmark::int32 n) const { return m_destinationArrangement[size_t(n)]; }
    LevelCrossbar* levelBar(Quillmark::int32 n) const { return m_levelBars[size_t(n)]; }
    NumKeyEdit* levelField(Quillmark::int32 n) const { return m_levelFields[size_t(n)]; }
    Quillmark::USwitch* panButton(Quillmark::int32 n) const { return m_panButtons[size_t(n)]; }
    Quillmark::USwitch* onButton(Quillmark::int32 n) const { return m_onButtons[size_t(n)]; }
    Quillmark::USwitch* prePostButton(Quillmark::int32 n) const { return m_prePostButtons[size_t(n)]; }
    Quillmark::USwitch* editButton(Quillmark::int32 n) const { return m_editButtons[size_t(n)]; }
    Quillmark::USwitch* destinationButton(Quillmark::int32 n) const { return m_destinationButtons[size_t(n)]; }
    Quillmark::USwitch* settingsButton() const { return m_settingsButton; }
    Quillmark::USwitch* linkButton() const { return m_linkButton; }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton; }
    bool usesPreBitmaps(Quillmark::int32 n) const { return m_pre[size_t(n)]; }
    ListBoxPopupScroll* destinationTreePopup() const { return m_treePopup.get(); }
    ListBoxPopupSingle* destinationListPopup() const { return m_listPopup.get(); }
    Quillmark::UMenu* destinationMenu() const { return m_destinationMenu.get(); }
    const Quillmark::TArray<Quillmark::int32>& destinationPath() const { return m_destinationPath; }
    Quillmark::int32 openSend() const { return m_openSend; }

private:
    enum StatusBitmap {
        kBypassBlue,
        kBypassYellow,
        kPostLeft,
        kPostRight,
        kPostCentre,
        kPreLeft,
        kPreRight,
        kPreCentre,
        kOnIcon,
        kPreIcon,
        kStatusBitmapCount
    };
    using SendValues = std::array<Quillmark::IValue*, kSendCount>;

    void buildRow(Quillmark::int32 n, const Quillmark::UFont& font);
    void buildLabelPane();
    // The values of the channel's sends as the binding reads them.
    void readSendValues(std::array<SendValues, kSendValueCount>& values);
    void takeSendValues(const std::array<SendValues, kSendValueCount>& values);
    void bindRow(Quillmark::int32 n);
    bool panButtonAllowed(Quillmark::int32 n) const;
    void updateBypassImage();
    void setBarBitmaps(Quillmark::int32 n, bool pre);
    void setLabelSlot(Quillmark::int32 n);
    void clearLabelSlots();
    bool sendValueChanged(Quillmark::IValue* value);

    // The destination chooser (ChannelSendsViewDestinations.cpp).
    void openDestinations(Quillmark::int32 n);
    void openMidiDestinations(Quillmark::int32 n);
    void openTreeDestinations(Quillmark::int32 n);
    void chooseFromList();
    void chooseFromTree();
    void chooseInFirstColumn(Quillmark::UMenu* current);
    void chooseInSecondColumn(Quillmark::UMenu* current);
    void writeDestination(Quillmark::int32 tag);
    void finishTreeChoice();
    void dropDestinationTree();
    // Closes both popups at once, as the page's deactivation does.
    void shutDestinationPopups();

    // The pictures (ChannelSendsViewDrawing.cpp).
    void drawPicture(Quillmark::UDrawDevice& port, Quillmark::int32 n, const Quillmark::Rect& box);
    void drawPlainPlacer(Quillmark::UDrawDevice& port, Quillmark::int32 n, const Quillmark::Rect& box);
    void drawBlendShiftV6(Quillmark::UDrawDevice& port, Quillmark::int32 n, const Quillmark::Rect& box);
    void drawSquareField(Quillmark::UDrawDevice& port, Quillmark::int32 n, const Quillmark::Rect& box);
    void drawObjectField(Quillmark::UDrawDevice& port, Quillmark::int32 n, const Quillmark::Rect& box);
    void drawDestinationName(Quillmark::UDrawDevice& port, Quillmark::int32 n);
    bool bypassed(Quillmark::int32 n) const;

    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kStatusBitmapCount> m_statusBitmaps;
    Quillmark::IValue* m_editSettingValue = nullptr;
    Quillmark::IValue* m_linkValue = nullptr;
    Quillmark::IValue* m_bypassValue = nullptr;
    // The host values of the sends, not held: a rebinding takes them anew.
    std::array<SendValues, kSendValueCount> m_values {};
    std::array<Quillmark::uint64, kSendCount> m_destinationArrangement {};
    std::array<Quillmark::int32, kSendCount> m_panKind {};
    std::array<bool, kSendCount> m_pre {};
    Quillmark::IPtr<Quillmark::UMenu> m_destinationMenu;
    Quillmark::TArray<Quillmark::int32> m_destinationPath { 0, 10 };
    Quillmark::int32 m_openSend = 0;
    // The controls and the pane are held by the page's view tree.
    Quillmark::USwitch* m_settingsButton = nullptr;
    std::array<LevelCrossbar*, kSendCount> m_levelBars {};
    std::array<NumKeyEdit*, kSendCount> m_levelFields {};
    Quillmark::USwitch* m_linkButton = nullptr;
    Quillmark::USwitch* m_bypassButton = nullptr;
    std::array<Quillmark::USwitch*, kSendCount> m_panButtons {};
    std::array<Quillmark::USwitch*, kSendCount> m_onButtons {};
    std::array<Quillmark::USwitch*, kSendCount> m_prePostButtons {};
    std::array<Quillmark::USwitch*, kSendCount> m_editButtons {};
    std::array<Quillmark::USwitch*, kSendCount> m_destinationButtons {};
    Quillmark::OPtr<ListBoxPopupScroll> m_treePopup;
    Quillmark::OPtr<ListBoxPopupSingle> m_listPopup;
};
