/*
 * Shows four cue sends as rows of controls and mirrors them on the knob display. createContent
 * builds the controls and the label pane; bindChannelValues then fetches the channel's host
 * values, keeps them as raw pointers and hands the same pointers to bars, fields, switches and
 * knob slots. Later changes arrive in update, which passes values on to cueValueChanged, where the
 * pointer is matched against the stored ones to refresh one row. The studio names take another
 * path: they come from the control room, not from the channel, and are read at activation and
 * dropped at deactivation. Methods that use the controls without a null test need createContent to
 * have run first.
 */
#include "extension/panel/pages/channel/ChannelCuesView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_BusSlot.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Cues.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_Value.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelCrossbar.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kCuesBackground = "ch_cues_back";
// Both are search texts for readStudioNames: the control room must have a channel for the second
// one before the studio channels are looked up by index with the first.
constexpr const char8* kCueStudioChannelText = "StudioChannel";
constexpr const char8* kCueControlRoomChannelText = "ControlRoomChannel";

constexpr Rect kCueEditButtonRect { 5, 43, 61, 75 };
constexpr Rect kCueBypassRect { 474, 48, 534, 82 };

// Cue slot values and the EQ part's "editSetting".
constexpr int32 kCueOnPosition = 0;
// Positions count within different parts: on, volume and pre/post within a cue slot, pan within
// that slot's panner, bypass within the cue list itself and editSetting within the EQ part. Equal
// numbers therefore do not clash: 1 is the volume in the slot and the pan in the panner.
constexpr int32 kCueVolumePosition = 1;
constexpr int32 kCuePrePostPosition = 2;
constexpr int32 kCuePanPosition = 1;
constexpr int32 kCueBypassPosition = 0;
constexpr int32 kCueEditSettingPosition = 2;

// The edit button is a push switch, so its value falls back to 0 on release, which is what notify
// waits for. The other switches here hold their state.
constexpr int32 kCuePushStyle = 0;
constexpr int32 kCueToggleStyle = 1;

// The label pane's flags and styles.
constexpr uint8 kCueSlotFlag = 8;
constexpr uint8 kCueOnRowFlag = 1;
constexpr uint8 kCuePreRowFlag = 3;
constexpr uint8 kCueNoFlag = 0xFF;
constexpr uint32 kCueLevelStyle = 1;
constexpr uint32 kCuePlainStyle = 0;
constexpr uint32 kCuePanStyle = 0x20;

// The numeric fields' arguments.
constexpr int32 kCueFieldLength = 5;
constexpr int32 kCueFieldAlignment = 2;
constexpr char16 kCueFieldDecimal = 0x2E;
constexpr int32 kCueFontSize = 14;
constexpr uint32 kCueWhite = 0xFFFFFFFF;
constexpr uint32 kCueBlack = 0xFF000000;
constexpr uint32 kCueDisabledNameColor = 0xFFA0A0A0;
constexpr int32 kCueRightAligned = 0x2;
constexpr int32 kCueLeftAligned = 0x1;

} // namespace

ChannelCuesView::ChannelCuesView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager,
    IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kCuesBackground)
    , CR_Device(hostContext)
{
}

// Withdraws the registrations for the studio names and for the control room, so that no later
// change is reported to a destroyed view.
ChannelCuesView::~ChannelCuesView()
{
    dropStudioNames(true);
    if (controlRoom())
        unobserve(controlRoom());
}

// Moves a rectangle of cue 0 down to row n; left and right stay. For n = 2 the level bar { 75, 91,
// 388, 121 } moves by 156 and becomes { 75, 247, 388, 277 }. Creation, hit testing, repainting and
// drawing all go through here, so the rows stay aligned.
Rect ChannelCuesView::cueRect(const Rect& rect, int32 n)
{
    return Rect(rect.left, rect.top + kCuePitch * n, rect.right, rect.bottom + kCuePitch * n);
}

// Bitmaps come first because the bars and switches take them as arguments. The label pane is
// filled and registered before the base class creates its own content.
void ChannelCuesView::createContent()
{
    m_starLit = getPanelBitmap(*this, "ch_cues_btn_bypass_star_blue");
    m_starUnlit = getPanelBitmap(*this, "ch_cues_btn_bypass_star_yellow");
    // The order of the names must match BarPiece (left, right, centre), since setBarBitmaps picks
    // the pieces by that enum. The bars below start with the post pieces until a pre/post value is
    // bound.
    const char8* post[kPieceCount] = { "ch_bar_cues_l", "ch_bar_cues_r", "ch_bar_cues_c" };
    const char8* pre[kPieceCount] = { "ch_bar_cues_pre_l", "ch_bar_cues_pre_r", "ch_bar_cues_pre_c" };
    for (int32 piece = 0; piece < kPieceCount; ++piece) {
        m_postPieces[size_t(piece)] = getPanelBitmap(*this, post[piece]);
        m_prePieces[size_t(piece)] = getPanelBitmap(*this, pre[piece]);
    }
    UBitmap* onImage = getPanelBitmap(*this, "ch_cues_btn_on");
    UBitmap* prePostImage = getPanelBitmap(*this, "ch_cues_btn_pre_post");
    m_onIcon = getPanelBitmap(*this, "label_icon_on");
    m_preIcon = getPanelBitmap(*this, "label_icon_pre");

    // The host product decides which mark the edit button carries; without a view manager it is
    // the second one.
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_editButton = adopt(*this,
        new USwitch(URect(kCueEditButtonRect), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"),
            kCuePushStyle));
    // Makes this view the target of the button, whose value changes are handled in notify.
    m_editButton->setTarget(this, 0);
    // Starts with the unlit star, as no cue is bound yet; updateBypassImage swaps the image later.
    m_bypassSwitch = adopt(*this, new USwitch(URect(kCueBypassRect), m_starUnlit.get(), kCueToggleStyle));

    UFont font(kSansFont, kCueFontSize, UFont::kBold);
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        m_levelBars[i] = adopt(*this,
            new LevelCrossbar(hostContext(), displayManager(), URect(cueRect(kLevelBarRect, n)),
                LevelCrossbar::kGrowFromLeft, m_postPieces[0].get(), m_postPieces[1].get(), m_postPieces[2].get()));
        m_levelEdits[i] = adopt(*this,
            new NumKeyEdit(URect(cueRect(kLevelEditRect, n)), nullptr, updateHandler(), kCueFieldLength, font,
                kCueFieldAlignment, kCueFieldDecimal, UColor(kCueWhite), UColor(kCueBlack)));
        m_panBars[i] = adopt(*this,
            new LevelCrossbar(hostContext(), displayManager(), URect(cueRect(kPanBarRect, n)), LevelCrossbar::kHandle,
                m_postPieces[0].get(), m_postPieces[1].get(), m_postPieces[2].get()));
        m_panEdits[i] = adopt(*this,
            new NumKeyEdit(URect(cueRect(kPanEditRect, n)), nullptr, updateHandler(), kCueFieldLength, font,
                kCueFieldAlignment, kCueFieldDecimal, UColor(kCueWhite), UColor(kCueBlack)));
        m_onSwitches[i] = adopt(*this, new USwitch(URect(cueRect(kOnRect, n)), onImage, kCueToggleStyle));
        m_prePostSwitches[i] = adopt(*this, new USwitch(URect(cueRect(kPrePostRect, n)), prePostImage, kCueToggleStyle));
        // Both fields are also registered with the page through addNumEdit. They lie inside their
        // bars, so a touch on the bar is what selects them, see onMouseDown.
        for (NumKeyEdit* edit : { m_levelEdits[i], m_panEdits[i] }) {
            edit->setRequireEnabled(true);
            addNumEdit(edit);
        }
    }

    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    for (int32 n = 0; n < kCueCount; ++n) {
        char8 text[32];
        // Cue n takes two neighbouring slots, the level at 2 * n and the pan at 2 * n + 1, so four
        // cues fill slots 0 to 7. Texts count from 1: n = 3 gives "CUE 4 Level" in slot 6 and "CUE
        // 4 Pan" in slot 7. The same arithmetic is used wherever a cue meets the pane.
        const uint8 level = uint8(2 * n);
        std::snprintf(text, sizeof text, "CUE %d Level", int(n + 1));
        pane->setFirstText(level, utf8String(text));
        LabelPane::Slot& levelSlot = pane->slotData(level);
        levelSlot.ledColor = kCueSlotFlag;
        levelSlot.secondIcon = m_onIcon;
        levelSlot.secondColor = kCueOnRowFlag;
        levelSlot.thirdIcon = m_preIcon;
        levelSlot.thirdColor = kCuePreRowFlag;
        std::snprintf(text, sizeof text, "CUE %d Pan", int(n + 1));
        pane->setFirstText(uint8(level + 1), utf8String(text));
        pane->slotData(uint8(level + 1)).ledColor = kCueSlotFlag;
    }
    // The slot values report which knob is in use; cueValueChanged turns such a change into the
    // focus of the matching bar.
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot)
        observe(pane->slotValue(slot));
    addSubview(pane);
    setLabelPane(pane);
    // This registration is kept until the destructor, unlike those for the names, so that update
    // learns when the control room changes and can read the names again.
    if (controlRoom())
        observe(controlRoom());
    ChannelCommonView::createContent();
}

// The focus is copied from the pane before the bars are activated, because slot changes are
// otherwise only followed as they happen and an earlier state would be missed.
void ChannelCuesView::activate()
{
    ChannelCommonView::activate();
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        if (LabelPane* pane = labelPane()) {
            m_levelBars[i]->setFocused(pane->slotState(uint8(2 * n)));
            m_panBars[i]->setFocused(pane->slotState(uint8(2 * n + 1)));
        }
        m_levelBars[i]->activate();
        m_panBars[i]->activate();
    }
    readStudioNames();
}

// Leaves the names empty when there is no control room or it has no channel of its own. A cue
// whose studio channel or name is missing is skipped and draws no name. Old entries are
// overwritten without being unobserved, so update drops them before calling this.
void ChannelCuesView::readStudioNames()
{
    IMixerObject* room = controlRoom();
    if (!room || !findMixerChannel(room, kCueControlRoomChannelText))
        return;
    for (int32 n = 0; n < kCueCount; ++n) {
        IMixerObject* studio = findNthMixerChannel(room, kCueStudioChannelText, n);
        IValue* name = studio ? studio->findValue("name") : nullptr;
        if (!name)
            continue;
        m_studioNames[size_t(n)] = name;
        observe(name);
    }
}

// Empties the entries in either case; the flag decides whether they are unobserved first. Empty
// entries are passed over, so a repeated call does no harm.
void ChannelCuesView::dropStudioNames(bool unobserveThem)
{
    for (IPtr<IValue>& name : m_studioNames) {
        if (name && unobserveThem)
            unobserve(name.get());
        name = nullptr;
    }
}

// Only the pointers are dropped and nothing is called on the values. Once they are null, a late
// change message can no longer match a cue in cueValueChanged.
void ChannelCuesView::forgetCueValues()
{
    m_editSettingValue = nullptr;
    m_bypassValue = nullptr;
    m_cueVolume.fill(nullptr);
    m_cuePan.fill(nullptr);
    m_cueOn.fill(nullptr);
    m_cuePrePost.fill(nullptr);
}

// Empties the rows of the cue slots and leaves their texts and icons in place.
void ChannelCuesView::clearCueSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (int32 n = 0; n < kCueCount; ++n) {
        const uint8 level = uint8(2 * n);
        pane->clearValue(level);
        pane->clearSecondValue(level);
        pane->clearThirdValue(level);
        // The pan of the last cue shares slot 7 with the channel level. While the level is on that
        // knob, the slot is left alone, as clearing it would take the level away from the user.
        if (n < kCueCount - 1 || !levelOnKnob8())
            pane->clearValue(uint8(level + 1));
    }
}

// Forgets the stored pointers and then detaches each control, because bars, fields, switches and
// slots hold the same pointers on their own and would go on using them.
void ChannelCuesView::unbindChannelValues()
{
    forgetCueValues();
    bindValue(m_bypassSwitch, nullptr);
    m_bypassSwitch->setValueEnabled(false);
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        m_levelBars[i]->clearValue();
        m_panBars[i]->clearValue();
        m_levelEdits[i]->setValue(nullptr);
        m_panEdits[i]->setValue(nullptr);
        for (USwitch* control : { m_onSwitches[i], m_prePostSwitches[i] }) {
            bindValue(control, nullptr);
            control->setValueEnabled(false);
        }
    }
    clearCueSlots();
    ChannelCommonView::unbindChannelValues();
}

// The controls are unbound before the bars are deactivated. The slots are cleared once more at the
// end, so that nothing the base class may have put into them in between stays there.
void ChannelCuesView::deactivate()
{
    dropStudioNames(true);
    unbindChannelValues();
    for (int32 n = 0; n < kCueCount; ++n) {
        m_levelBars[size_t(n)]->deactivate();
        m_panBars[size_t(n)]->deactivate();
    }
    ChannelCommonView::deactivate();
    clearCueSlots();
}

// Swaps the pieces of both bars of a cue so that level and pan show the same pre or post look, and
// records the choice for usesPreBitmaps.
void ChannelCuesView::setBarBitmaps(int32 n, bool pre)
{
    const auto& pieces = pre ? m_prePieces : m_postPieces;
    m_pre[size_t(n)] = pre;
    for (LevelCrossbar* bar : { m_levelBars[size_t(n)], m_panBars[size_t(n)] })
        bar->setChannel(pieces[kLeftPiece].get(), pieces[kRightPiece].get(), pieces[kCentrePiece].get());
}

// Lights the star as soon as one of the four cues is on. It reads m_cueOn, so the array has to be
// up to date before the call; missing values count as off.
void ChannelCuesView::updateBypassImage()
{
    bool anyOn = false;
    for (IValue* on : m_cueOn)
        anyOn = anyOn || (on && on->getValue() != 0);
    m_bypassSwitch->setImage(anyOn ? m_starLit.get() : m_starUnlit.get());
}

// Puts volume, on and pre/post into the three rows of the cue's level slot. The level style is
// used for a channel that is not a MIDI channel; with no channel the plain style applies.
void ChannelCuesView::setLevelSlot(int32 n)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    const uint8 slot = uint8(2 * n);
    const uint32 style = channel() && !isMidiChannel() ? kCueLevelStyle : kCuePlainStyle;
    pane->setValue(slot, usableValue(m_cueVolume[size_t(n)]), style);
    pane->setSecondValue(slot, usableValue(m_cueOn[size_t(n)]), false);
    pane->setThirdValue(slot, usableValue(m_cuePrePost[size_t(n)]), false);
}

void ChannelCuesView::setPanSlot(int32 n)
{
    LabelPane* pane = labelPane();
    // Cue 4 gives up its pan slot while the channel level is on that knob. refreshLabelSlot7 puts
    // the pan back when the level leaves.
    if (!pane || (n == kCueCount - 1 && levelOnKnob8()))
        return;
    pane->setValue(uint8(2 * n + 1), usableValue(m_cuePan[size_t(n)]), kCuePanStyle);
}

// Works with and without a channel. Without one, cues stays null, so every slot and panner is null
// too and hostValueAt is called with a null part; the controls are then bound to its results.
void ChannelCuesView::bindChannelValues()
{
    KIV_ChParameters* cues = nullptr;
    if (KIV_Channel* shown = channel()) {
        m_editSettingValue = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kCueEditSettingPosition);
        cues = shown->getParameters(KIV_ChParameters::kCues, true);
    } else {
        m_editSettingValue = nullptr;
    }
    // Part kind 9 is always the cue list.
    auto* cueList = static_cast<KIV_Cues*>(cues);
    m_bypassValue = KIV_ChParameters::hostValueAt(cueList, kCueBypassPosition);
    m_editButton->setValueEnabled(channel() != nullptr);
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        KIV_BusSlot* slot = cueList ? cueList->slot(n) : nullptr;
        KIV_Pan* pan = slot ? slot->panner() : nullptr;
        IValue* volume = KIV_ChParameters::hostValueAt(slot, kCueVolumePosition);
        IValue* panValue = KIV_ChParameters::hostValueAt(pan, kCuePanPosition);
        IValue* on = KIV_ChParameters::hostValueAt(slot, kCueOnPosition);
        IValue* prePost = KIV_ChParameters::hostValueAt(slot, kCuePrePostPosition);
        // The old pointer is still in the field at this point and is needed to move the
        // observation from the old value to the new one. The fields may therefore be overwritten
        // only after these calls.
        replaceObservedValue(m_cueVolume[i], volume);
        replaceObservedValue(m_cuePan[i], panValue);
        replaceObservedValue(m_cueOn[i], on);
        replaceObservedValue(m_cuePrePost[i], prePost);
        m_cueVolume[i] = volume;
        m_cuePan[i] = panValue;
        m_cueOn[i] = on;
        m_cuePrePost[i] = prePost;
    }
    // Has to follow the loop above, which fills m_cueOn.
    updateBypassImage();
    bindValue(m_bypassSwitch, m_bypassValue);
    m_bypassSwitch->setValueEnabled(m_bypassValue && m_bypassValue->isEnabled());
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        m_levelBars[i]->setValue(m_cueVolume[i]);
        m_panBars[i]->setValue(m_cuePan[i]);
        const bool on = m_cueOn[i] && m_cueOn[i]->getValue() != 0;
        m_levelBars[i]->setCustomOn(on);
        m_panBars[i]->setCustomOn(on);
        // Without a pre/post value the bars keep the pieces they had.
        if (m_cuePrePost[i])
            setBarBitmaps(n, m_cuePrePost[i]->getValue() != 0);
        m_levelEdits[i]->setValue(m_cueVolume[i]);
        m_panEdits[i]->setValue(m_cuePan[i]);
        bindControlValue(m_onSwitches[i], m_cueOn[i], true);
        bindControlValue(m_prePostSwitches[i], m_cuePrePost[i], true);
        setLevelSlot(n);
        setPanSlot(n);
    }
    ChannelCommonView::bindChannelValues();
}

// Decides who owns the last knob: the base class shows the channel level there, otherwise the slot
// is rebuilt for the pan of cue 4. Text, rows, icons and flags are all set again, since the slot
// may still carry what the level left in it.
void ChannelCuesView::refreshLabelSlot7()
{
    if (levelOnKnob8()) {
        ChannelCommonView::refreshLabelSlot7();
        return;
    }
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    LabelPane::Slot& slot = pane->slotData(kLevelSlot);
    slot.ledColor = kCueSlotFlag;
    pane->setFirstText(kLevelSlot, utf8String("CUE 4 Pan"));
    pane->setValue(kLevelSlot, usableValue(m_cuePan[kCueCount - 1]), kCuePanStyle);
    pane->setSecondValue(kLevelSlot, nullptr, false);
    slot.secondIcon = nullptr;
    slot.secondColor = kCueNoFlag;
    pane->setThirdValue(kLevelSlot, nullptr, false);
    slot.thirdIcon = nullptr;
    slot.thirdColor = kCueNoFlag;
    pane->markDirty(kLevelSlot);
}

// Finds the row a changed value belongs to and refreshes what depends on it. The caller passes a
// non-null value, so unbound fields, which are null, cannot match.
bool ChannelCuesView::cueValueChanged(IValue* value)
{
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        if (value == m_cueVolume[i]) {
            setLevelSlot(n);
            return true;
        }
        if (value == m_cuePan[i]) {
            // The field area is repainted because draw writes the pan text itself while the value
            // is disabled.
            if (isActive() && viewManager())
                viewManager()->invalidRect(URect(cueRect(kPanEditRect, n)));
            setPanSlot(n);
            return true;
        }
        if (value == m_cueOn[i]) {
            // An on change reaches four places: the switch, the shared star, both bars and the
            // knob slot.
            bindControlValue(m_onSwitches[i], m_cueOn[i], true);
            updateBypassImage();
            const bool on = value->getValue() != 0;
            m_levelBars[i]->setCustomOn(on);
            m_panBars[i]->setCustomOn(on);
            setLevelSlot(n);
            return true;
        }
        if (value == m_cuePrePost[i]) {
            setBarBitmaps(n, value->getValue() != 0);
            bindControlValue(m_prePostSwitches[i], m_cuePrePost[i], true);
            setLevelSlot(n);
            return true;
        }
        if (value == m_studioNames[i].get()) {
            if (isActive() && viewManager())
                viewManager()->invalidRect(URect(cueRect(kNameRect, n)));
            return true;
        }
        // A slot value only moves the focus of a bar and leaves the result false.
        if (LabelPane* pane = labelPane()) {
            if (value == pane->slotValue(uint8(2 * n)))
                m_levelBars[i]->setFocused(pane->slotState(uint8(2 * n)));
            if (value == pane->slotValue(uint8(2 * n + 1)))
                m_panBars[i]->setFocused(pane->slotState(uint8(2 * n + 1)));
        }
    }
    return false;
}

// Sorts messages by sender. Something that is both a value and a mixer object counts as a value,
// so room is true only for the control room itself.
void ChannelCuesView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    if (!changed || message == 0)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    const bool room = !value && object && object.get() == controlRoom();
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        if (value) {
            // A dying name is removed without being unobserved; the other names stay. If the
            // control room goes, all names are dropped together.
            for (IPtr<IValue>& name : m_studioNames) {
                if (name.get() == value.get())
                    name = nullptr;
            }
        } else if (room) {
            dropStudioNames(true);
        }
        return;
    }
    if (message != IDependent::kChanged)
        return;
    if (value) {
        cueValueChanged(value.get());
        return;
    }
    if (!room)
        return;
    // The studio channels may have changed with the room, so the names are read afresh. Dropping
    // first keeps old names from staying observed. The name areas are repainted only while the
    // page is active.
    dropStudioNames(true);
    readStudioNames();
    for (int32 n = 0; n < kCueCount && isActive() && viewManager(); ++n)
        viewManager()->invalidRect(URect(cueRect(kNameRect, n)));
}

// Acts when the edit button's value is back at 0, thus once per push and not on the press. The
// setting is flipped by 1 - value: 0 becomes 1 and 1 becomes 0.
void ChannelCuesView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    UValue* value = m_editButton->getValueObject();
    if (sender != value || !value || value->getValue() != 0 || !m_editSettingValue)
        return;
    m_editSettingValue->setValueNotify(1 - m_editSettingValue->getValue(), true);
}

// Touching a level or pan bar selects the numeric field of that row. A touch elsewhere passes null
// to the view manager. The touch is used up if a field has the focus afterwards; otherwise the
// base class gets it.
bool ChannelCuesView::onMouseDown(UPoint& p)
{
    NumKeyEdit* target = nullptr;
    for (int32 n = 0; n < kCueCount && !target; ++n) {
        if (cueRect(kLevelBarRect, n).pointInside(p))
            target = m_levelEdits[size_t(n)];
        else if (cueRect(kPanBarRect, n).pointInside(p))
            target = m_panEdits[size_t(n)];
    }
    if (isActive() && viewManager())
        viewManager()->setFocusedEdit(target);
    if (viewManager() && viewManager()->focusedEdit())
        return true;
    return ChannelCommonView::onMouseDown(p);
}

// Adds the texts that are not drawn by a control, on top of the base drawing. The clip is narrowed
// to each text area and restored at once, or the following rows would be cut off.
bool ChannelCuesView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    Rect savedClip;
    port.getClipRect(savedClip);
    for (int32 n = 0; n < kCueCount; ++n) {
        const size_t i = size_t(n);
        const Rect panRect = cueRect(kPanEditRect, n);
        // An enabled pan value is left to its numeric field.
        if (m_cuePan[i] && !m_cuePan[i]->isEnabled() && update.intersects(panRect)) {
            UFont font(kSansFont, kCueFontSize, UFont::kBold);
            font.setColor(UColor(kCueWhite));
            port.setFont(font);
            port.setClipRect(panRect);
            drawPanelText(port, valueText(m_cuePan[i]).c_str(), panRect, kCueRightAligned);
            port.setClipRect(savedClip);
        }
        IValue* name = m_studioNames[i].get();
        const Rect nameRect = cueRect(kNameRect, n);
        // Names appear only for a channel that is not a MIDI channel; a disabled name is drawn in
        // grey.
        if (name && channel() && !isMidiChannel() && update.intersects(nameRect)) {
            UFont font(kSansFont, kCueFontSize, UFont::kBold);
            font.setColor(UColor(name->isEnabled() ? kCueWhite : kCueDisabledNameColor));
            port.setFont(font);
            port.setClipRect(nameRect);
            drawPanelTextWrapped(port, valueText(name).c_str(), nameRect, kCueLeftAligned);
            port.setClipRect(savedClip);
        }
    }
    return true;
}
