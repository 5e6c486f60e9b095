/*
 * Builds the eight-row sends page, ties its controls to the host values of the shown channel and
 * turns presses into value changes or tab changes. createContent must run first, because the
 * binding code uses the controls without null checks. bindChannelValues reads the sends into a
 * local table, swaps that into m_values, then rebinds the bypass switch, rows and label slots from
 * it. Later host changes arrive through update and sendValueChanged, which finds the row by
 * comparing value pointers with m_values; a new destination or panner type runs the full binding
 * again. Button releases arrive through notify, which opens another tab or the destination
 * chooser.
 */
#include "extension/panel/pages/channel/ChannelSendsView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_Sends.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>
#include <cstring>

using namespace Quillmark;

namespace {

constexpr const char8* kSendsBackground = "ch_sends_back";

constexpr int32 kSendsPushStyle = 0;
constexpr int32 kSendsToggleStyle = 1;

// The positions of the values the page reads: a bus slot's, the EQ part's "editSetting",
// the sends part's "bypass" and its pre/post values of MIDI sends 1 to 4, and the MIDI send
// slot's "on".
constexpr int32 kSlotOnPosition = 0;
constexpr int32 kSlotVolumePosition = 1;
constexpr int32 kSlotPrePostPosition = 2;
constexpr int32 kSlotOutputBusPosition = 3;
constexpr int32 kSlotEditPosition = 4;
constexpr int32 kEditSettingPosition = 2;
constexpr int32 kSendsBypassPosition = 0;
constexpr int32 kMidiPrePostPosition = 2;
// Only the first four MIDI sends have a pre/post value; send n (from 0) reads position 2 + n of
// the sends part, so positions 2 to 5.
constexpr int32 kMidiPrePostSends = 4;
constexpr int32 kPannerTypePosition = 0;
constexpr const char8* kMidiDestinationName = "effectType";

// The position of each panner value of a panner kind (KIV_Pan's lists); -1 for none.
constexpr int32 kNone = -1;
// The pan values are the tail of SendValue, from kPanBypass (6) up to kSendValueCount (20), which
// makes 14 entries. A value added to that tail needs a position in each table below, in the same
// order.
constexpr int32 kPanValueCount = ChannelSendsView::kSendValueCount - ChannelSendsView::kPanBypass;
using PanPositions = std::array<int32, kPanValueCount>;
// In the order of the page's values from kPanBypass: bypass, A, B, C, D, mode, scale X and
// Y, rotation, tilts Y and X, object mode, elevation on and mode.
constexpr PanPositions kNoPanValues { kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
    kNone, kNone, kNone };
// Shared by kRoundPlacerV5 and kMultiPanner. Read against the order above: bypass is at 25, A at
// 1, C at 2, D at 3, the scales at 11 and 12, while B and the mode have no position and so stay
// null in m_values.
constexpr PanPositions kObjectPanValues { 25, 1, kNone, 2, 3, kNone, 11, 12, 5, 6, 7, 20, 18, 19 };
// Indexed by PanKind, so the rows must keep that enum's order. For example row 4, kRoundPlacer,
// has its bypass at 9, A at 1 and C at 2, and nothing else.
constexpr std::array<PanPositions, ChannelSendsView::kPanKindCount> kPanValuesOfKind { {
    kNoPanValues,
    { 4, 1, 2, kNone, kNone, 3, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone },
    { 7, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone },
    { 50, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone },
    { 9, 1, kNone, 2, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone },
    kObjectPanValues,
    { 8, 3, kNone, 4, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone },
    kObjectPanValues,
} };

// The label pane's flags and styles.
constexpr uint8 kSendSlotFlag = 10;
constexpr uint8 kSendOnRowFlag = 1;
constexpr uint8 kSendPreRowFlag = 3;
constexpr uint32 kSendLevelStyle = 1;
constexpr uint32 kSendPlainStyle = 0;

// The numeric fields' arguments.
constexpr int32 kSendFieldLength = 5;
constexpr int32 kSendFieldAlignment = 2;
constexpr char16 kSendFieldDecimal = 0x2E;
constexpr int32 kSendFontSize = 14;
constexpr uint32 kSendWhite = 0xFFFFFFFF;
constexpr uint32 kSendBlack = 0xFF000000;

// The LFE bits of a speaker mask, counted apart by formatSpeakerArrangement.
constexpr uint64 kLfeBits = 0x8 | 0x40000;

// The order must match the StatusBitmap enum, since createContent loads name i into bitmap i. The
// left, right and centre bar names must also stay adjacent, because setBarBitmaps addresses them
// as first, first + 1 and first + 2.
constexpr const char8* kStatusBitmapNames[] = { "ch_sends_btn_bypass_blue", "ch_sends_btn_bypass_yellow",
    "ch_bar_sends_l", "ch_bar_sends_r", "ch_bar_sends_c", "ch_bar_sends_pre_l", "ch_bar_sends_pre_r",
    "ch_bar_sends_pre_c", "label_icon_on", "label_icon_pre" };

// The basic part's value of name.
IValue* sendsBasicValue(KIV_ChParameters* part, const char8* name)
{
    // The index of a name in kNames serves as the host position of its value, so the lookup
    // depends on that list's order. A name that is not in the list gives null.
    const auto& names = KIV_BasicParameters::kNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::strcmp(names[i], name) == 0)
            return KIV_ChParameters::hostValueAt(part, int32(i));
    }
    return nullptr;
}

// Tells whether the host lets the value be changed, which is separate from sendsIsOn, the test of
// its content. Both take null as false, so a send without the value counts as disabled and off.
bool sendsEnabled(IValue* value)
{
    return value && value->isEnabled();
}

bool sendsIsOn(IValue* value)
{
    return value && value->getValue() != 0;
}

} // namespace

ChannelSendsView::ChannelSendsView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kSendsBackground)
{
}

// Defined here rather than in the header because the smart pointer members refer to types the
// header only forward declares; releasing them needs the full definitions included above.
ChannelSendsView::~ChannelSendsView() = default;

// Only the vertical edges move. The level bar of row 0 spans 91 to 121, so row 2 spans 169 to 199
// and row 7 spans 364 to 394.
Rect ChannelSendsView::rowRect(const Rect& rect, int32 n)
{
    QM_ASSERT(n >= 0 && n < kSendCount, "a row is one of the eight sends");
    return Rect(rect.left, rect.top + kRowPitch * n, rect.right, rect.bottom + kRowPitch * n);
}

// Counts bits, not channel positions. Mask 0x3F holds six bits, one of which is the LFE bit 0x8,
// so it gives "5.1"; mask 0x3 gives "2.0".
String ChannelSendsView::formatSpeakerArrangement(uint64 mask)
{
    const int32 speakers = std::popcount(mask & ~kLfeBits);
    const int32 lfe = std::popcount(mask & kLfeBits);
    if (speakers == 0 && lfe == 0)
        return String();
    char8 text[16];
    std::snprintf(text, sizeof text, "%d.%d", int(speakers), int(lfe));
    return utf8String(text);
}

void ChannelSendsView::createContent()
{
    // The bitmaps come first because the bypass switch, the level bars and the label pane built
    // below take them from m_statusBitmaps.
    for (size_t i = 0; i < kStatusBitmapCount; ++i)
        m_statusBitmaps[i] = getPanelBitmap(*this, kStatusBitmapNames[i]);
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_settingsButton = adopt(*this,
        new USwitch(URect(kSettingsRect), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"),
            kSendsPushStyle));
    // Push buttons name this view as their target, so their presses reach notify. The toggle
    // switches have no target here; they are bound to a host value instead.
    m_settingsButton->setTarget(this, 0);
    m_linkButton = adopt(*this, new USwitch(URect(kLinkRect), getPanelBitmap(*this, "ch_btn_link"), kSendsToggleStyle));
    m_bypassButton
        = adopt(*this, new USwitch(URect(kBypassRect), m_statusBitmaps[kBypassYellow].get(), kSendsToggleStyle));
    const UFont font(kSansFont, kSendFontSize, UFont::kBold);
    for (int32 n = 0; n < kSendCount; ++n)
        buildRow(n, font);
    m_treePopup = adoptRef(new ListBoxPopupScroll(this, kTreeAnchor));
    m_listPopup = adoptRef(new ListBoxPopupSingle(this, kListAnchor));
    buildLabelPane();
    ChannelCommonView::createContent();
}

// Creates the controls of one row with nothing bound yet; bindRow supplies the values. The bar
// starts with the post-fader bitmaps, which agrees with m_pre being false at first.
void ChannelSendsView::buildRow(int32 n, const UFont& font)
{
    const size_t i = size_t(n);
    m_levelBars[i] = adopt(*this,
        new LevelCrossbar(hostContext(), displayManager(), URect(rowRect(kLevelBarRect, n)),
            LevelCrossbar::kGrowFromLeft, m_statusBitmaps[kPostLeft].get(), m_statusBitmaps[kPostRight].get(),
            m_statusBitmaps[kPostCentre].get()));
    m_levelFields[i] = adopt(*this,
        new NumKeyEdit(URect(rowRect(kLevelFieldRect, n)), nullptr, updateHandler(), kSendFieldLength, font,
            kSendFieldAlignment, kSendFieldDecimal, UColor(kSendWhite), UColor(kSendBlack)));
    m_levelFields[i]->setRequireEnabled(true);
    // Registers the field with the base page's numeric fields; onMouseDown later hands one of
    // these fields to focusTouchedField.
    addNumEdit(m_levelFields[i]);
    m_panButtons[i]
        = adopt(*this, new USwitch(URect(rowRect(kPanRect, n)), getPanelBitmap(*this, "ch_sends_btn_push"), kSendsPushStyle));
    m_panButtons[i]->setTarget(this, 0);
    m_onButtons[i]
        = adopt(*this, new USwitch(URect(rowRect(kOnRect, n)), getPanelBitmap(*this, "ch_sends_btn_on"), kSendsToggleStyle));
    m_prePostButtons[i] = adopt(*this,
        new USwitch(URect(rowRect(kPrePostRect, n)), getPanelBitmap(*this, "ch_sends_btn_pre_post"), kSendsToggleStyle));
    m_editButtons[i]
        = adopt(*this, new USwitch(URect(rowRect(kEditRect, n)), getPanelBitmap(*this, "ch_sends_btn_e"), kSendsPushStyle));
    m_editButtons[i]->setTarget(this, 0);
    m_destinationButtons[i] = adopt(*this,
        new USwitch(URect(rowRect(kDestinationRect, n)), getPanelBitmap(*this, "ch_sends_btn_pulldown"), kSendsPushStyle));
    m_destinationButtons[i]->setTarget(this, 0);
}

// Sets the fixed texts, icons and colours of the eight slots. The values are put in later by
// setLabelSlot. refreshLabelSlot7 repeats this setup for the last slot, so a change here must be
// made there too.
void ChannelSendsView::buildLabelPane()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    for (uint8 slot = 0; slot < kSendCount; ++slot) {
        char8 text[16];
        std::snprintf(text, sizeof text, "Send %d", int(slot + 1));
        pane->setFirstText(slot, utf8String(text));
        LabelPane::Slot& data = pane->slotData(slot);
        data.ledColor = kSendSlotFlag;
        data.secondIcon = m_statusBitmaps[kOnIcon];
        data.secondColor = kSendOnRowFlag;
        data.thirdIcon = m_statusBitmaps[kPreIcon];
        data.thirdColor = kSendPreRowFlag;
        // Observing the slot's own value brings its changes to sendValueChanged, which uses them
        // to set the focus of the row's level bar.
        observe(pane->slotValue(slot));
    }
    addSubview(pane);
    setLabelPane(pane);
}

void ChannelSendsView::activate()
{
    ChannelCommonView::activate();
    for (int32 n = 0; n < kSendCount; ++n) {
        LevelCrossbar* bar = m_levelBars[size_t(n)];
        // The slot state may have changed while the page was inactive, so the bar's focus is read
        // afresh here rather than left to the next change message.
        if (LabelPane* pane = labelPane())
            bar->setFocused(pane->slotState(uint8(n)));
        if (!bar->isActive())
            bar->activate();
    }
    if (!viewManager())
        return;
    for (ListBoxPopup* popup : { static_cast<ListBoxPopup*>(m_treePopup.get()), static_cast<ListBoxPopup*>(m_listPopup.get()) }) {
        // This extra reference goes with the popup's place in the view manager, apart from the one
        // held by the member. shutDestinationPopups gives it back when the popup is taken out.
        popup->addRef();
        viewManager()->addSubview(popup);
    }
}

void ChannelSendsView::shutDestinationPopups()
{
    for (ListBoxPopup* popup : { static_cast<ListBoxPopup*>(m_treePopup.get()), static_cast<ListBoxPopup*>(m_listPopup.get()) }) {
        // The release pairs with the addRef in activate, so it happens only if the view manager
        // really had the popup. Releasing without a successful removal would use up the member's
        // own reference.
        if (viewManager() && viewManager()->removeSubview(popup))
            popup->release();
        popup->buttonReleased(false);
    }
    invalidateArea(URect());
    dropDestinationTree();
}

void ChannelSendsView::deactivate()
{
    // The popups leave the view manager and the values are let go before the base page is
    // deactivated.
    shutDestinationPopups();
    unbindChannelValues();
    for (LevelCrossbar* bar : m_levelBars) {
        if (bar->isActive())
            bar->deactivate();
    }
    ChannelCommonView::deactivate();
    clearLabelSlots();
}

// Fills the caller's table and leaves null wherever a value does not exist. It also writes
// m_destinationArrangement and m_panKind, but only for sends that have them, so bindChannelValues
// must reset both beforehand. The channel must not be null.
void ChannelSendsView::readSendValues(std::array<SendValues, kSendValueCount>& values)
{
    KIV_Channel* shown = channel();
    // The sends part is made anew, so that a destination or panner the host replaced is
    // seen; the caller holds the old one until its values are let go.
    auto* sends = dynamic_cast<KIV_Sends*>(shown->getParameters(KIV_ChParameters::kSends, true));
    if (!sends)
        return;
    const bool midi = isMidiChannel();
    for (int32 n = 0; n < kSendCount; ++n) {
        const size_t i = size_t(n);
        KIV_BusSlot* slot = sends->slot(n);
        // A MIDI send has only an on value, a destination and, for the first four, a pre/post
        // value. Its level, edit and pan entries stay null, and its panner kind stays kNoPanner.
        if (midi) {
            values[kOn][i] = KIV_ChParameters::hostValueAt(slot, kSlotOnPosition);
            values[kDestination][i]
                = slot && slot->currentObject() ? slot->currentObject()->findValue(kMidiDestinationName) : nullptr;
            if (n < kMidiPrePostSends)
                values[kPrePost][i] = KIV_ChParameters::hostValueAt(sends, kMidiPrePostPosition + n);
            continue;
        }
        if (!slot)
            continue;
        values[kLevel][i] = KIV_ChParameters::hostValueAt(slot, kSlotVolumePosition);
        values[kOn][i] = KIV_ChParameters::hostValueAt(slot, kSlotOnPosition);
        values[kPrePost][i] = KIV_ChParameters::hostValueAt(slot, kSlotPrePostPosition);
        values[kEdit][i] = KIV_ChParameters::hostValueAt(slot, kSlotEditPosition);
        values[kDestination][i] = KIV_ChParameters::hostValueAt(slot, kSlotOutputBusPosition);
        if (model())
            m_destinationArrangement[i] = model()->sendOutputBusSpeakers(hostChannel(), slot->currentObject());
        KIV_Pan* panner = slot->panner();
        // A panner counts only while the send has a destination. With a destination value of 0 the
        // pan entries stay null, so the pan button ends up disabled.
        if (!sendsIsOn(values[kDestination][i]) || !panner)
            continue;
        // A kind outside 0 to 7 becomes kNoPanner, which keeps the table index in range and
        // selects a row without positions. The panner type is still read, so a later change of it
        // rebinds the page.
        const int32 kind = panner->kind() >= 0 && panner->kind() < kPanKindCount ? panner->kind() : int32(kNoPanner);
        m_panKind[i] = kind;
        values[kPanType][i] = KIV_ChParameters::hostValueAt(panner, kPannerTypePosition);
        const PanPositions& positions = kPanValuesOfKind[size_t(kind)];
        for (int32 k = 0; k < kPanValueCount; ++k) {
            if (positions[size_t(k)] != kNone)
                values[size_t(kPanBypass + k)][i] = KIV_ChParameters::hostValueAt(panner, positions[size_t(k)]);
        }
    }
}

void ChannelSendsView::takeSendValues(const std::array<SendValues, kSendValueCount>& values)
{
    for (size_t which = 0; which < kSendValueCount; ++which) {
        for (size_t i = 0; i < kSendCount; ++i) {
            // An unchanged pointer keeps its observation. Comparing addresses works because
            // bindChannelValues still holds the old sends part, so a new value cannot have been
            // given the address of one that part keeps alive.
            if (m_values[which][i] == values[which][i])
                continue;
            // The old value is handed over to be unobserved, so it must still exist at this point.
            replaceObservedValue(m_values[which][i], values[which][i]);
            m_values[which][i] = values[which][i];
        }
    }
}

// Rebinds everything from scratch, also when the channel is unchanged. Without a channel the local
// table stays all null, and the same steps then let go of the old values and disable the controls.
void ChannelSendsView::bindChannelValues()
{
    m_destinationArrangement.fill(0);
    m_panKind.fill(kNoPanner);
    std::array<SendValues, kSendValueCount> values {};
    // The old sends part keeps its values alive until the page has let them go.
    IPtr<KIV_ChParameters> previous;
    m_editSettingValue = nullptr;
    m_linkValue = nullptr;
    m_bypassValue = nullptr;
    if (KIV_Channel* shown = channel()) {
        KIV_ChParameters* basic = shown->getParameters(KIV_ChParameters::kBasicParameters, false);
        m_linkValue = sendsBasicValue(basic, "linkedPanner");
        m_editSettingValue
            = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, false), kEditSettingPosition);
        // Must be fetched before readSendValues, which replaces the channel's sends part. The
        // reference lasts until the end of this method, by which time the rows are bound to the
        // new values.
        previous = shown->getParameters(KIV_ChParameters::kSends, false);
        readSendValues(values);
        // Read after readSendValues so that it comes from the new sends part; taken earlier, it
        // would belong to the part that is dropped at the end of this method. A MIDI channel has
        // its bypass in the basic part instead.
        m_bypassValue = isMidiChannel()
            ? sendsBasicValue(basic, "sendsBypass")
            : KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kSends, false), kSendsBypassPosition);
    }
    m_settingsButton->setValueEnabled(channel() != nullptr);
    takeSendValues(values);
    // Looks at the on values in m_values, so it has to follow takeSendValues.
    updateBypassImage();
    bindControlValue(m_linkButton, m_linkValue, true);
    bindControlValue(m_bypassButton, m_bypassValue, true);
    for (int32 n = 0; n < kSendCount; ++n)
        bindRow(n);
    // An open destination chooser was built for the previous binding, so its popups are released
    // and its tree dropped.
    m_treePopup->buttonReleased(true);
    m_listPopup->buttonReleased(true);
    dropDestinationTree();
    for (int32 n = 0; n < kSendCount; ++n)
        setLabelSlot(n);
    ChannelCommonView::bindChannelValues();
}

void ChannelSendsView::bindRow(int32 n)
{
    const size_t i = size_t(n);
    IValue* level = m_values[kLevel][i];
    m_levelBars[i]->setValue(level);
    m_levelBars[i]->setCustomOn(sendsIsOn(m_values[kOn][i]));
    // Without a pre/post value, as with MIDI sends 5 to 8, the bar keeps the bitmaps it had.
    if (m_values[kPrePost][i])
        setBarBitmaps(n, sendsIsOn(m_values[kPrePost][i]));
    m_levelFields[i]->setValue(level);
    m_panButtons[i]->setValueEnabled(panButtonAllowed(n));
    IValue* destination = m_values[kDestination][i];
    m_destinationButtons[i]->setValueEnabled(destination != nullptr);
    bool edit = false;
    // A MIDI send can be edited once a destination other than 0 is chosen; other sends follow the
    // enabled state of their edit value. A change of the MIDI destination gets here because it
    // rebinds the page.
    if (channel())
        edit = isMidiChannel() ? destination && destination->getValue() > 0 : sendsEnabled(m_values[kEdit][i]);
    m_editButtons[i]->setValueEnabled(edit);
    bindControlValue(m_onButtons[i], m_values[kOn][i], true);
    bindControlValue(m_prePostButtons[i], m_values[kPrePost][i], true);
}

// The condition depends on which values the panner kind has in kPanValuesOfKind. The blend kinds
// have no position values to test and are allowed outright. The kinds with scales need both scale
// values to exist, though not to be enabled.
bool ChannelSendsView::panButtonAllowed(int32 n) const
{
    const size_t i = size_t(n);
    const bool field = sendsEnabled(m_values[kPanA][i]) && sendsEnabled(m_values[kPanC][i]);
    switch (m_panKind[i]) {
    case kPlainPlacer:
        return sendsEnabled(m_values[kPanA][i]) && sendsEnabled(m_values[kPanMode][i]);
    case kBlendShift:
    case kBlendShiftV6:
        return true;
    case kRoundPlacer:
    case kOmnimixPro:
        return field;
    case kRoundPlacerV5:
    case kMultiPanner:
        return field && m_values[kPanScaleX][i] && m_values[kPanScaleY][i];
    default:
        return false;
    }
}

// Leaves the controls in place but without values and disabled, so that nothing on the page refers
// to the departed channel. bindChannelValues brings them back.
void ChannelSendsView::unbindChannelValues()
{
    m_editSettingValue = nullptr;
    m_linkValue = nullptr;
    m_bypassValue = nullptr;
    // The channel went: its values are forgotten, never called (the base drops them from
    // its observed list).
    for (SendValues& values : m_values)
        values.fill(nullptr);
    m_destinationArrangement.fill(0);
    m_panKind.fill(kNoPanner);
    for (USwitch* control : { m_linkButton, m_bypassButton }) {
        bindValue(control, nullptr);
        control->setValueEnabled(false);
    }
    for (int32 n = 0; n < kSendCount; ++n) {
        const size_t i = size_t(n);
        m_levelBars[i]->clearValue();
        m_levelFields[i]->setValue(nullptr);
        m_panButtons[i]->setValueEnabled(false);
        m_editButtons[i]->setValueEnabled(false);
        m_destinationButtons[i]->setValueEnabled(false);
        for (USwitch* control : { m_onButtons[i], m_prePostButtons[i] }) {
            bindValue(control, nullptr);
            control->setValueEnabled(false);
        }
    }
    m_settingsButton->setValueEnabled(false);
    clearLabelSlots();
    ChannelCommonView::unbindChannelValues();
}

void ChannelSendsView::clearLabelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 slot = 0; slot < kSendCount; ++slot) {
        // While the channel level holds knob 8, the last slot belongs to the base page and must
        // not be cleared here. setLabelSlot makes the same exception.
        if (slot == kLevelSlot && levelOnKnob8())
            continue;
        pane->clearValue(slot);
        pane->clearSecondValue(slot);
        pane->clearThirdValue(slot);
    }
}

void ChannelSendsView::setLabelSlot(int32 n)
{
    LabelPane* pane = labelPane();
    if (!pane || (n == kLevelSlot && levelOnKnob8()))
        return;
    const size_t i = size_t(n);
    const uint8 slot = uint8(n);
    // Only a non-MIDI channel has send levels, so only there does the slot get the level style.
    const uint32 style = channel() && !isMidiChannel() ? kSendLevelStyle : kSendPlainStyle;
    pane->setValue(slot, usableValue(m_values[kLevel][i]), style);
    pane->setSecondValue(slot, usableValue(m_values[kOn][i]), false);
    pane->setThirdValue(slot, usableValue(m_values[kPrePost][i]), false);
}

// Called when knob 8 may have changed hands. Either the base page fills the slot with the channel
// level, or the slot is given back its send 8 text, icons and values, which the base page may have
// overwritten.
void ChannelSendsView::refreshLabelSlot7()
{
    if (levelOnKnob8()) {
        ChannelCommonView::refreshLabelSlot7();
        return;
    }
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    LabelPane::Slot& slot = pane->slotData(kLevelSlot);
    pane->setFirstText(kLevelSlot, utf8String("Send 8"));
    slot.ledColor = kSendSlotFlag;
    slot.secondIcon = m_statusBitmaps[kOnIcon];
    slot.secondColor = kSendOnRowFlag;
    slot.thirdIcon = m_statusBitmaps[kPreIcon];
    slot.thirdColor = kSendPreRowFlag;
    setLabelSlot(kLevelSlot);
    pane->markDirty(kLevelSlot);
}

// One send that is on is enough for the blue image; yellow means that none is on. The state of the
// bypass value itself plays no part.
void ChannelSendsView::updateBypassImage()
{
    bool anyOn = false;
    for (IValue* on : m_values[kOn])
        anyOn = anyOn || sendsIsOn(on);
    m_bypassButton->setImage(m_statusBitmaps[anyOn ? kBypassBlue : kBypassYellow].get());
}

void ChannelSendsView::setBarBitmaps(int32 n, bool pre)
{
    m_pre[size_t(n)] = pre;
    const size_t first = pre ? kPreLeft : kPostLeft;
    m_levelBars[size_t(n)]->setChannel(
        m_statusBitmaps[first].get(), m_statusBitmaps[first + 1].get(), m_statusBitmaps[first + 2].get());
}

// Returns whether the value belongs to this page. The value must not be null: many entries of
// m_values are null, so a null would match the first empty one. update checks this before calling.
bool ChannelSendsView::sendValueChanged(IValue* value)
{
    for (int32 n = 0; n < kSendCount; ++n) {
        const size_t i = size_t(n);
        auto is = [&](SendValue which) { return value == m_values[which][i]; };
        if (is(kLevel)) {
            setLabelSlot(n);
            return true;
        }
        if (is(kOn)) {
            bindControlValue(m_onButtons[i], value, true);
            updateBypassImage();
            m_levelBars[i]->setCustomOn(sendsIsOn(value));
            setLabelSlot(n);
            return true;
        }
        if (is(kPrePost)) {
            setBarBitmaps(n, sendsIsOn(value));
            bindControlValue(m_prePostButtons[i], value, true);
            setLabelSlot(n);
            return true;
        }
        if (is(kEdit)) {
            if (channel() && !isMidiChannel())
                m_editButtons[i]->setValueEnabled(sendsEnabled(value));
            return true;
        }
        // Either change can replace the panner and with it the set of pan values. The loop must
        // end here, since the binding has just rewritten the m_values it is searching.
        if (is(kDestination) || is(kPanType)) {
            bindChannelValues();
            invalidateArea(URect());
            return true;
        }
        for (int32 which = kPanBypass; which < kSendValueCount; ++which) {
            if (!is(SendValue(which)))
                continue;
            // Only these three have an enabled state that panButtonAllowed tests. The scales
            // matter there by their existence alone, which changes only with a rebinding. Any pan
            // value, however, redraws the row's small picture.
            if (which == kPanA || which == kPanC || which == kPanMode)
                m_panButtons[i]->setValueEnabled(panButtonAllowed(n));
            invalidateArea(URect(rowRect(kPictureArea, n)));
            return true;
        }
        LabelPane* pane = labelPane();
        if (pane && value == pane->slotValue(uint8(n))) {
            m_levelBars[i]->setFocused(pane->slotState(uint8(n)));
            return true;
        }
    }
    return false;
}

void ChannelSendsView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    if (!changed || message != IDependent::kChanged)
        return;
    // The reference held here keeps the value alive through sendValueChanged, even when a
    // rebinding drops the sends part it came from.
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (value)
        sendValueChanged(value.get());
}

void ChannelSendsView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    auto* value = dynamic_cast<UValue*>(sender);
    // A push button reports both press and release; acting only when its value is back at 0 makes
    // each click count once.
    if (!value || value->getValue() != 0)
        return;
    if (value == m_settingsButton->getValueObject()) {
        // Flips the setting between 0 and 1: an open 1 becomes 1 - 1 = 0, and 0 becomes 1.
        if (channel() && m_editSettingValue)
            m_editSettingValue->setValueNotify(1 - m_editSettingValue->getValue(), true);
        return;
    }
    for (int32 n = 0; n < kSendCount; ++n) {
        const size_t i = size_t(n);
        if (value == m_panButtons[i]->getValueObject()) {
            // The context is written before selectTab, so the send index is already in place when
            // the other tab is brought up. The edit button below keeps the same order.
            owner()->tabContext().sendIndex = n;
            owner()->selectTab(IChannelTabOwner::kSendsPanTab);
            return;
        }
        if (value == m_editButtons[i]->getValueObject()) {
            owner()->tabContext().pluginSlot = n;
            owner()->tabContext().pluginIsMidiInsert = false;
            owner()->tabContext().pluginTab = IChannelTabOwner::kSendPluginTab;
            owner()->selectTab(IChannelTabOwner::kSendPluginTab);
            return;
        }
        if (value == m_destinationButtons[i]->getValueObject()) {
            openDestinations(n);
            return;
        }
    }
}

// A touch anywhere on a level bar selects the numeric field of that row, which lies inside the
// bar. Point (100, 135) misses row 0, which ends at 121, and hits row 1, which spans 130 to 160.
bool ChannelSendsView::onMouseDown(UPoint& p)
{
    NumKeyEdit* target = nullptr;
    for (int32 n = 0; n < kSendCount && !target; ++n) {
        if (rowRect(kLevelBarRect, n).pointInside(p))
            target = m_levelFields[size_t(n)];
    }
    // Called with null when no bar was hit, so the base page also learns of touches outside the
    // fields. The press is reported as handled in either case.
    if (focusTouchedField(target))
        return true;
    ChannelCommonView::onMouseDown(p);
    return true;
}
