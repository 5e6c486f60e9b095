/*
 * Shows the channel's compressor as a graph, a meter and knob slots, all shaped by the effect type
 * in use. The type, 1 to 3 or 0 for none of these, picks a row in two tables: one turns a Use into
 * a position in the part's value list, the other lays out the knobs. takeValues reads the host
 * values through the first table and bindChannelValues spreads them over the controls. In
 * valueChanged small changes repaint an area, while a change of type or of the slot's on state
 * sets m_rebindPending, which onIdle turns into a new bind. Touching the graph runs drag, which
 * returns when the gesture ends.
 */
#include "extension/panel/pages/channel/ChannelDynamicsCompressorView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Compressor.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/EffectMenus.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Use = ChannelDynamicsCompressorView::Use;

namespace {

constexpr const char8* kCompBackground = "ch_dyn_graph_back";

constexpr Rect kCompBypassRect { 553, 48, 613, 82 };
const Point kCompValveIconAt(135, 166);
const Point kCompRetroIconAt(135, 171);

// The part's values: "on" and "effectType", the EQ part's "editSetting".
constexpr int32 kCompOnPosition = 0;
// On and effectType have the same position for all types, so they can be read before the type is
// known. The edit setting belongs to the EQ part and not to the compressor.
constexpr int32 kCompEffectTypePosition = 1;
constexpr int32 kCompEditSettingPosition = 2;
// Types count from 1, the table rows from 0, hence the type - 1 at each access, which type 0 must
// never reach. Example: for type 2 the input is at position 3, the drive at 2 and the output at 8,
// while threshold and ratio are -1, so their pointers stay null.
constexpr int32 kCompTypeCount = 3;

// The positions of each use in the part's value list, for types 1 to 3 (-1: none).
constexpr int32 kCompPositions[kCompTypeCount][ChannelDynamicsCompressorView::kUseCount] = {
    // threshold, input, ratio, reduction, preset, bypass, attack, release, auto release,
    // make-up, auto make-up, side-chain, output, drive, mix, punch
    { 2, -1, 3, 9, 11, 12, 4, 5, 6, 7, 8, 10, -1, -1, -1, -1 },
    { -1, 3, -1, 16, 18, 19, 5, 6, 7, -1, -1, 17, 8, 2, 9, -1 },
    { -1, 2, -1, 9, 11, 12, 4, 5, 6, -1, -1, 10, 7, -1, -1, 3 },
};

// The label pane.
constexpr uint8 kCompUsedKind = 1;
// Marks a slot or row as unused; assignKnobs sets it wherever a knob entry has no value for that
// place.
constexpr uint8 kCompNoKind = 0xFF;
constexpr uint8 kCompIconRowKind = 3;
constexpr uint8 kCompOnRowKind = 1;
constexpr uint32 kCompTypeStyle = 0x450;
constexpr uint32 kCompStripStyle = 0x100;
// Slot 0 belongs to the type and slots 1 to 6 to the parameters, so slot s reads column s - 1 of
// the knob table. The remaining slot is handled by refreshLabelSlot7.
constexpr uint8 kCompTypeSlot = 0;
constexpr uint8 kCompFirstParameterSlot = 1;
constexpr uint8 kCompLastParameterSlot = 6;

// The values index the icons array in assignKnobs, so both must keep the same order.
enum CompIcon : int32 { kNoIcon,
    kSideChainIcon,
    kAutoReleaseIcon,
    kAutoMakeupIcon,
    kPunchIcon };

// A knob slot of a type: first text, main value and style, the second and third rows.
struct CompKnob {
    const char8* text;
    Use main;
    uint32 style;
    Use second;
    CompIcon secondIcon;
    Use third;
    CompIcon thirdIcon;
};

// Fills up types with fewer than six parameters and stands for all six slots when there is no
// type.
constexpr CompKnob kCompUnused { "", Use::kNone, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon };

// Slots 1 to 6 of types 1 to 3.
constexpr CompKnob kCompKnobs[kCompTypeCount][6] = {
    {
        { "Threshold", Use::kThreshold, 0, Use::kNone, kNoIcon, Use::kSideChain, kSideChainIcon },
        { "Ratio", Use::kRatio, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Attack", Use::kAttack, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Release", Use::kRelease, 4, Use::kAutoRelease, kAutoReleaseIcon, Use::kNone, kNoIcon },
        { "Makeup", Use::kMakeup, 0, Use::kAutoMakeup, kAutoMakeupIcon, Use::kNone, kNoIcon },
        kCompUnused,
    },
    {
        { "Input", Use::kInput, 0, Use::kNone, kNoIcon, Use::kSideChain, kSideChainIcon },
        { "Output", Use::kOutput, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Attack", Use::kAttack, 3, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Release", Use::kRelease, 4, Use::kAutoRelease, kAutoReleaseIcon, Use::kNone, kNoIcon },
        { "Drive", Use::kDrive, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Mix", Use::kMix, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
    },
    {
        { "Input", Use::kInput, 0, Use::kNone, kNoIcon, Use::kSideChain, kSideChainIcon },
        { "Output", Use::kOutput, 0, Use::kNone, kNoIcon, Use::kNone, kNoIcon },
        { "Attack", Use::kAttack, 3, Use::kNone, kNoIcon, Use::kPunch, kPunchIcon },
        { "Release", Use::kRelease, 4, Use::kAutoRelease, kAutoReleaseIcon, Use::kNone, kNoIcon },
        kCompUnused,
        kCompUnused,
    },
};

// The uses that the page observes.
constexpr Use kCompObserved[] = { Use::kPreset, Use::kBypass, Use::kThreshold, Use::kInput, Use::kRatio,
    Use::kGainReduction };

// The graph.
constexpr int32 kCompGraphWidth = 575;
constexpr int32 kCompGraphHeight = 215;
constexpr float kCompCurveSlope = 0.95f;
// Stands in for the normalized ratio when the type has no ratio value, as with types 2 and 3, so
// that the curve can still be drawn.
constexpr double kCompNoRatio = 0.5;
constexpr uint32 kCompLineColour = 0xC0C0B0A0;
constexpr uint32 kCompFillColour = 0xFFF8D0A8;
constexpr uint32 kCompReductionColour = 0xA0802020;
constexpr float kCompFillBase = 0.3f;
// The fill of the curve gets denser with the ratio, from 0.3 at normalized 0 to 0.9 at normalized
// 1.
constexpr float kCompFillRange = 0.6f;
constexpr int32 kCompPointerTravel = 203;
constexpr int32 kCompMidiKind = 8;

// Rounds halves up, so 287.5 gives 288. The cast cuts towards zero, which makes this fit for
// values that are not negative, as used here.
int32 compRounded(double value)
{
    return int32(value + 0.5);
}

} // namespace

ChannelDynamicsCompressorView::ChannelDynamicsCompressorView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner,
    TouchPanelView* dynamicsPage)
    : ChannelDynamicsTabView(
        viewManager, hostContext, model, displayManager, owner, kCompBackground, dynamicsPage, kStripPage)
{
}

// The meter was given this view, so it is stopped before the view goes.
ChannelDynamicsCompressorView::~ChannelDynamicsCompressorView()
{
    if (m_levelMeter)
        m_levelMeter->stop();
}

// Content

void ChannelDynamicsCompressorView::createPageValues()
{
    // Asks the host for three values of the page's own: the type index, the on state and the strip
    // knob. Each stays null if the host does not supply it, which is why their users test for
    // null.
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    if (const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(directory.get()))
        m_typeSelection = adoptRef(queryInterfaceOf<IValue>(made.get()));
    if (const OPtr<IHostBoolValue> made = lookupHostService<IHostBoolValue>(directory.get()))
        m_compressorOnValue = adoptRef(queryInterfaceOf<IValue>(made.get()));
    if (const OPtr<IHostBoolValue> made = lookupHostService<IHostBoolValue>(directory.get()))
        m_stripKnobValue = adoptRef(queryInterfaceOf<IValue>(made.get()));
    // The strip knob's value is missing here on purpose of order: it is observed only between
    // activate and deactivate, after it has been reset.
    observe(m_typeSelection.get());
    observe(m_compressorOnValue.get());
    m_valveIcon = getPanelBitmap(*this, "ch_dyn_icon_valve");
    m_retroIcon = getPanelBitmap(*this, "ch_dyn_icon_retro");
    m_faderPointer = getPanelBitmap(*this, "triangle_index");
    m_sideChainIcon = getPanelBitmap(*this, "label_icon_sc");
    m_autoMakeupIcon = getPanelBitmap(*this, "label_icon_am");
    m_autoReleaseIcon = getPanelBitmap(*this, "label_icon_ar");
    m_punchIcon = getPanelBitmap(*this, "label_icon_pnch");
    m_onIcon = getPanelBitmap(*this, "label_icon_on");
    m_bypassIcon = getPanelBitmap(*this, "label_icon_byp");
}

void ChannelDynamicsCompressorView::createButtons()
{
    m_bypassButton = createTabButtons(kCompBypassRect, getPanelBitmap(*this, "ch_btn_bypass"));
}

// Sets up the fixed parts of slot 0, its text and icons; its values follow in assignTypeKnob.
// Without a display manager there is no push value, and typeKnobPushed then does nothing.
void ChannelDynamicsCompressorView::createLabelPane()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    if (displayManager()) {
        m_typeKnobPush = displayManager()->knob(kCompTypeSlot).ownValue(JMU::MFC_Values::kPush);
        observe(m_typeKnobPush);
    }
    LabelPane::Slot& type = pane->slotData(kCompTypeSlot);
    type.ledColor = kCompUsedKind;
    pane->setFirstText(kCompTypeSlot, utf8String("Comp Type"));
    type.secondIcon = m_onIcon;
    type.secondColor = kCompOnRowKind;
    type.thirdIcon = m_bypassIcon;
    type.thirdColor = kCompIconRowKind;
    addSubview(pane);
    setLabelPane(pane);
}

// The page values and icons must exist before the label pane, which takes the on and bypass icons
// into its first slot.
void ChannelDynamicsCompressorView::createContent()
{
    createPageValues();
    createButtons();
    // The meter needs the host's meter scale; without it the page shows no meter.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext()))
        m_levelMeter = adoptRef(new LevelMeter(hostContext(), this, URect(kMeterRect), LevelMeter::kVertical));
    createLists();
    createLabelPane();
    ChannelCommonView::createContent();
}

// Binding

void ChannelDynamicsCompressorView::closeEdits()
{
    // The flags record which values have had edit(true), so each gets exactly one matching
    // edit(false). The values are looked up in m_values, so this has to run before that array is
    // refilled or cleared. Resetting m_dragging also makes a running drag loop stop.
    const std::pair<Use, bool*> edits[] { { Use::kThreshold, &m_thresholdEditOpen }, { Use::kInput, &m_inputEditOpen },
        { Use::kRatio, &m_ratioEditOpen } };
    for (const auto& [use, open] : edits) {
        if (*open && value(use))
            value(use)->edit(false);
        *open = false;
    }
    m_dragging = false;
}

// Collects everything in local variables first and moves it into the fields at the end. Without a
// channel or a compressor part the locals stay null and the type 0.
void ChannelDynamicsCompressorView::takeValues()
{
    m_compressorType = 0;
    m_editSetting = nullptr;
    IValue* slotOn = nullptr;
    IValue* effectType = nullptr;
    std::array<IValue*, kUseCount> values {};
    if (KIV_Channel* shown = channel()) {
        m_editSetting = KIV_ChParameters::hostValueAt(
            shown->getParameters(KIV_ChParameters::kEQ, true), kCompEditSettingPosition);
        auto* part = dynamic_cast<KIV_Compressor*>(shown->getParameters(KIV_ChParameters::kCompressor, true));
        if (part) {
            slotOn = KIV_ChParameters::hostValueAt(part, kCompOnPosition);
            effectType = KIV_ChParameters::hostValueAt(part, kCompEffectTypePosition);
            const int32 kind = part->effectKind();
            // An effect kind outside 1 to 3 becomes type 0. The loop below then does not run, all
            // parameters stay null, and the tables are not read with a wrong row.
            m_compressorType = kind >= 1 && kind <= kCompTypeCount ? kind : 0;
            for (int32 use = 0; m_compressorType && use < kUseCount; ++use) {
                const int32 position = kCompPositions[m_compressorType - 1][use];
                values[size_t(use)] = position >= 0 ? KIV_ChParameters::hostValueAt(part, position) : nullptr;
            }
        }
    }
    // Needs the old pointers, so it comes before the fields are overwritten.
    replaceObservedValue(m_slotOn, slotOn);
    replaceObservedValue(m_effectType, effectType);
    m_slotOn = slotOn;
    m_effectType = effectType;
    // Only these six are observed for the page's own reactions; the remaining values are just
    // stored for the knobs.
    for (Use use : kCompObserved)
        replaceObservedValue(m_values[size_t(use)], values[size_t(use)]);
    m_values = values;
}

// Also governs the preset list button, which needs a preset value and a bypass value that is
// enabled.
void ChannelDynamicsCompressorView::bindBypass()
{
    IValue* bypass = value(Use::kBypass);
    bindControlValue(m_bypassButton, bypass, true);
    presetListButton()->setValueEnabled(value(Use::kPreset) && bypass && bypass->isEnabled());
}

void ChannelDynamicsCompressorView::forgetBypass()
{
    unbindValue(m_bypassButton);
    m_bypassButton->setValueEnabled(false);
}

// The open edits are closed first, while m_values still holds the values they belong to. Bypass,
// meter and knobs come after takeValues because they read the fields it fills.
void ChannelDynamicsCompressorView::bindChannelValues()
{
    closeEdits();
    takeValues();
    editButton()->setValueEnabled(channel() != nullptr);
    // Stored before the page's own on value is set. That call comes back through valueChanged,
    // which finds the state unchanged and returns; in the other order it would take the update for
    // a user's action and switch the effect on or off.
    m_compressorOn = m_slotOn && m_slotOn->getValue() != 0;
    if (m_slotOn && m_compressorOnValue && m_compressorOnValue->getValue() != int32(m_compressorOn))
        m_compressorOnValue->setValueNotify(int32(m_compressorOn), true);
    bindBypass();
    if (m_levelMeter)
        feedMeter(*m_levelMeter);
    // Keeps the type knob in step with the bound type and stays silent if nothing changed.
    if (m_typeSelection && m_typeSelection->getValue() != m_compressorType)
        m_typeSelection->setValueNotify(m_compressorType, true);
    assignKnobs();
    closeLists(true);
    ChannelCommonView::bindChannelValues();
}

// The type knob works only while the host's effect type is enabled. The on row also needs the
// slot's on value, and the bypass row appears only while the compressor is on, so m_compressorOn
// must be current.
void ChannelDynamicsCompressorView::assignTypeKnob()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    const bool typeUsable = m_effectType && m_effectType->isEnabled();
    pane->setValue(kCompTypeSlot, typeUsable ? m_typeSelection.get() : nullptr, kCompTypeStyle);
    if (m_effectType)
        pane->setSecondText(kCompTypeSlot, valueString(m_effectType));
    pane->setSecondValue(kCompTypeSlot, m_slotOn && typeUsable ? m_compressorOnValue.get() : nullptr, false);
    pane->setThirdValue(kCompTypeSlot, m_compressorOn ? value(Use::kBypass) : nullptr, false);
}

// Rebuilds slots 1 to 6 from the table row of the current type. Example: type 3, slot 3 reads row
// 2, column 2: "Attack" as main value, nothing in the second row, and punch with its icon in the
// third. Slots 5 and 6 of that type get the unused entry and go blank, so nothing from an earlier
// type remains.
void ChannelDynamicsCompressorView::assignKnobs()
{
    assignTypeKnob();
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    UBitmap* icons[] { nullptr, m_sideChainIcon.get(), m_autoReleaseIcon.get(), m_autoMakeupIcon.get(),
        m_punchIcon.get() };
    for (uint8 slot = kCompFirstParameterSlot; slot <= kCompLastParameterSlot; ++slot) {
        const CompKnob& knob = m_compressorType ? kCompKnobs[m_compressorType - 1][slot - 1] : kCompUnused;
        const bool used = knob.main != Use::kNone;
        LabelPane::Slot& data = pane->slotData(slot);
        data.ledColor = used ? kCompUsedKind : kCompNoKind;
        data.secondIcon = icons[knob.secondIcon];
        data.secondColor = knob.second != Use::kNone ? kCompIconRowKind : kCompNoKind;
        data.thirdIcon = icons[knob.thirdIcon];
        data.thirdColor = knob.third != Use::kNone ? kCompIconRowKind : kCompNoKind;
        pane->setFirstText(slot, utf8String(knob.text));
        pane->setValue(slot, value(knob.main), knob.style);
        pane->setSecondValue(slot, value(knob.second), false);
        pane->setThirdValue(slot, value(knob.third), false);
        pane->markDirty(slot);
    }
}

void ChannelDynamicsCompressorView::clearParameterSlots(bool forget)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    pane->clearValue(kCompTypeSlot);
    for (uint8 slot = kCompFirstParameterSlot; slot <= kCompLastParameterSlot; ++slot) {
        pane->setFirstText(slot, String());
        pane->clearValue(slot);
        pane->clearSecondValue(slot);
        if (!forget) {
            pane->slotData(slot).ledColor = kCompNoKind;
            pane->clearThirdValue(slot);
        }
    }
}

// Drops the pointers without calling the values. Edits must have been closed or their flags reset
// before, since closeEdits can no longer find the values afterwards.
void ChannelDynamicsCompressorView::clearValueFields()
{
    m_editSetting = nullptr;
    m_slotOn = nullptr;
    m_effectType = nullptr;
    m_values.fill(nullptr);
}

void ChannelDynamicsCompressorView::unbindChannelValues()
{
    // The channel is gone: its values are dropped without a call.
    m_dragging = false;
    // The flags are reset by hand because closeEdits would call edit(false) on the values. With
    // m_dragging off, a drag that is still running leaves its loop before it touches a value
    // again.
    m_thresholdEditOpen = false;
    m_inputEditOpen = false;
    m_ratioEditOpen = false;
    // Goes through the pointers that clearValueFields wipes, so it has to come first.
    for (IValue* held : m_values) {
        if (held)
            forgetObserved(held);
    }
    for (IValue* held : { m_slotOn, m_effectType }) {
        if (held)
            forgetObserved(held);
    }
    clearValueFields();
    forgetBypass();
    if (m_levelMeter)
        m_levelMeter->clear();
    clearParameterSlots(true);
}

// The channel level and the meter exclude each other: the meter is stopped while the level has the
// last knob and started when it leaves. In the second case the slot becomes the strip knob, and
// rows and icons left from the level are removed.
void ChannelDynamicsCompressorView::refreshLabelSlot7()
{
    if (levelOnKnob8()) {
        if (m_levelMeter)
            m_levelMeter->stop();
        ChannelCommonView::refreshLabelSlot7();
        return;
    }
    if (m_levelMeter)
        m_levelMeter->start();
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    LabelPane::Slot& slot = pane->slotData(kLevelSlot);
    slot.ledColor = kCompUsedKind;
    pane->setFirstText(kLevelSlot, utf8String("Strip"));
    pane->setValue(kLevelSlot, m_stripKnobValue.get(), kCompStripStyle);
    pane->setSecondValue(kLevelSlot, nullptr, false);
    pane->setThirdValue(kLevelSlot, nullptr, false);
    slot.secondIcon = nullptr;
    slot.thirdIcon = nullptr;
    slot.secondColor = kCompNoKind;
    slot.thirdColor = kCompNoKind;
    pane->markDirty(kLevelSlot);
}

// Lifecycle

void ChannelDynamicsCompressorView::activate()
{
    // A request left from an earlier activation is void.
    m_rebindPending = false;
    ChannelCommonView::activate();
    attachLists(true);
    if (m_stripKnobValue) {
        // The value is set to 0 before it is observed. valueChanged takes a 0 from this knob as
        // the wish to leave, so with the steps swapped the page would switch away as soon as it
        // opened.
        m_stripKnobValue->setValueNotify(0, true);
        observe(m_stripKnobValue.get());
    }
    // Idle calls carry out the rebinds that valueChanged and valueGone only ask for.
    setIdleEnabled(true);
}

// Idle calls end first, so no pending rebind can run into the teardown. The edits are then closed
// while m_values still holds their values; clearing the fields earlier would leave the host with
// edits that never end.
void ChannelDynamicsCompressorView::deactivate()
{
    setIdleEnabled(false);
    if (m_stripKnobValue)
        unobserve(m_stripKnobValue.get());
    attachLists(false);
    closeLists(false);
    closeEdits();
    clearValueFields();
    forgetBypass();
    if (m_levelMeter) {
        m_levelMeter->clearChannels(false);
        m_levelMeter->stop();
    }
    ChannelCommonView::deactivate();
    clearParameterSlots(false);
}

// Several requests between two idle calls lead to one rebind. The flag is cleared before binding,
// so a change that arrives during the bind is not lost but asks for another round.
void ChannelDynamicsCompressorView::onIdle(const uint32*)
{
    if (!m_rebindPending)
        return;
    m_rebindPending = false;
    bindChannelValues();
    invalidateArea(Rect());
}

// Types and presets

void ChannelDynamicsCompressorView::setCompressorType(int32 index)
{
    // Without an effect type value there is nothing to replace. After the exchange the page binds
    // at once instead of waiting for the idle call, since positions and knobs depend on the type.
    if (!m_effectType)
        return;
    replaceEffect(mixerObject(), *m_effectType, index);
    bindChannelValues();
    invalidateArea(Rect());
}

// Gives up quietly if model, channel or menu is missing. Submenus are flattened so that one
// running index can address the entries.
void ChannelDynamicsCompressorView::openTypeList()
{
    IPtr<UMenu> menu;
    if (!model() || !hostChannel() || !model()->compressorEffectMenu(hostChannel(), menu) || !menu)
        return;
    menu->flattenSubMenus(0);
    m_typeMenu = menu;
    const int32 selected = typeList()->setMenuItems(*menu, m_effectType);
    if (m_typeSelection) {
        // Fits the knob's range to the menu: five entries give a maximum of 4. The selection is
        // set before the list is told to open.
        m_typeSelection->setMax(menu->countItems() - 1);
        m_typeSelection->setValueNotify(selected, true);
    }
    typeList()->buttonPressed();
}

// Reacts to the press, a value other than 0, and ignores the release.
void ChannelDynamicsCompressorView::typeKnobPushed()
{
    if (!m_effectType || !m_effectType->isEnabled() || !m_typeKnobPush || m_typeKnobPush->getValue() == 0)
        return;
    pushTypeKnob();
}

// Host and control changes

void ChannelDynamicsCompressorView::valueGone(IValue*)
{
    // Binding waits for the idle call. Until then draw leaves out the graph, which would read the
    // stored pointers.
    m_rebindPending = true;
}

void ChannelDynamicsCompressorView::typeChosen(int32 tag)
{
    setCompressorType(tag);
}

// The result is null without a channel and also when the part is not a compressor.
KIV_ChParameters* ChannelDynamicsCompressorView::presetPart()
{
    KIV_Channel* shown = channel();
    return shown ? dynamic_cast<KIV_Compressor*>(shown->getParameters(KIV_ChParameters::kCompressor, false)) : nullptr;
}

IValue* ChannelDynamicsCompressorView::presetValue()
{
    return value(Use::kPreset);
}

// Compares the sender with the page's own values first and then with the host's. The first match
// wins, and a sender that matches nothing is ignored.
void ChannelDynamicsCompressorView::valueChanged(IValue* changed)
{
    if (changed == m_typeKnobPush) {
        typeKnobPushed();
    } else if (changed == m_typeSelection.get()) {
        // Turning the type knob has an effect only while the list is open. The comparison with the
        // chosen entry keeps a value that the list already shows from selecting it again.
        if (m_effectType && m_effectType->isEnabled() && typeList()->isOpen() && changed->getValue() >= 0
            && changed->getValue() != typeList()->chosen())
            typeList()->select(changed->getValue());
    } else if (changed == m_stripKnobValue.get()) {
        if (changed->getValue() == 0)
            showOtherPage();
    } else if (changed == m_compressorOnValue.get()) {
        const bool on = changed->getValue() != 0;
        // Equal states mean that the message is the echo of bindChannelValues. The effect type
        // must be enabled, as switching off replaces the effect.
        if (on == m_compressorOn || !m_slotOn || !m_effectType || !m_effectType->isEnabled())
            return;
        // Switched off, the effect goes; switched on, the slot's "on" is set.
        if (on)
            m_slotOn->setValueNotify(1, true);
        else
            setCompressorType(0);
    } else if (changed == m_slotOn) {
        // The bypass button is released at once, without waiting for the idle call. m_compressorOn
        // still holds the state before the change, since only a bind renews it.
        if (changed->getValue() == 0 && m_compressorOn)
            forgetBypass();
        m_rebindPending = true;
    } else if (changed == m_effectType) {
        m_rebindPending = true;
    } else if (changed == value(Use::kPreset)) {
        invalidateArea(Rect());
    } else if (changed == value(Use::kBypass)) {
        // The preset list button depends on the bypass value as well, so both are refreshed
        // together.
        bindBypass();
    } else if (changed == value(Use::kThreshold) || changed == value(Use::kInput) || changed == value(Use::kRatio)) {
        // From here on only the affected area is repainted: the graph, the reduction bar or the
        // strip of the fader pointer.
        invalidateArea(kGraphRect);
    } else if (changed == value(Use::kGainReduction)) {
        invalidateArea(kReductionBar);
    } else if (changed == volumeValue()) {
        invalidateArea(kFaderPointerStrip);
    }
}

// Drawing

void ChannelDynamicsCompressorView::drawGraph(UDrawDevice& port)
{
    // Types 2 and 3 have an icon each. It is drawn before the clip is set and also when there is
    // no level value and therefore no curve.
    if (m_compressorType == 2)
        port.drawBitmapAt(m_valveIcon.get(), kCompValveIconAt, 0);
    else if (m_compressorType == 3)
        port.drawBitmapAt(m_retroIcon.get(), kCompRetroIconAt, 0);
    IValue* level = dragValue();
    if (!level)
        return;
    const Rect& g = kGraphRect;
    port.setClipRect(g);
    const double f = level->getNormalized();
    IValue* ratio = value(Use::kRatio);
    const double r = ratio ? ratio->getNormalized() : kCompNoRatio;
    // The knee sits at the level in both directions and thus on the diagonal of the graph. The
    // ratio sets the height of the right end: at 0 it reaches the top, at 1 the line is nearly
    // flat. With f = 0.5 and r = 0.5, u is 288, o is 107.5, h is 108 and t is 51, so the curve
    // bends at (288, 108) and ends at (575, 51), measured from the top left corner.
    const int32 u = compRounded(kCompGraphWidth * f);
    const double o = kCompGraphHeight * (1 - f);
    const int32 h = compRounded(o);
    const int32 t = compRounded(o * r * kCompCurveSlope);
    port.setPen(UPen(UColor(kCompLineColour), 1, false));
    // Four numbers make one line: a vertical and a horizontal one cross at the knee. Except for
    // type 2, a third marks the height of the right end.
    std::vector<int32> lines { g.left + u, g.top, g.left + u, g.bottom, g.left, g.top + h, g.right, g.top + h };
    if (m_compressorType != 2)
        lines.insert(lines.end(), { g.left, g.top + t, g.right, g.top + t });
    port.drawLines(lines.data(), int32(lines.size()));
    UPolygon curve(5);
    // Runs from the bottom left over the knee to the right edge, then down and back to the start,
    // so the area under the curve can be filled.
    for (const Point& point : { Point(g.left, g.bottom), Point(g.left + u, g.top + h), Point(g.right, g.top + t),
             Point(g.right, g.bottom), Point(g.left, g.bottom) })
        curve.addPoint(Graphics::Point { double(point.x), double(point.y) });
    UColor fill(kCompFillColour);
    const float opacity = kCompFillBase + kCompFillRange * float(r);
    // Keeps the colour and replaces its opacity on a 16-bit scale: r = 0.5 gives 0.6 and about
    // 39321 of 65535.
    fill.set(fill.getRed(), fill.getGreen(), fill.getBlue(), uint16(opacity * 65535));
    port.setBrush(UBrush(fill));
    port.fillPolygon(curve);
    if (IValue* reduction = value(Use::kGainReduction)) {
        // The bar hangs from the top, and its lower end rises with the value: 0 fills the whole
        // bar, 1 takes 215 pixels off.
        const int32 k = int32(reduction->getNormalized() * float(kCompGraphHeight) + 0.5f);
        port.setBrush(UBrush(UColor(kCompReductionColour)));
        port.fillRect(Rect(kReductionBar.left, kReductionBar.top, kReductionBar.right, kReductionBar.bottom - k));
    }
}

void ChannelDynamicsCompressorView::drawLevel(UDrawDevice& port, const URect& update)
{
    // Meter and pointer make way while the channel level is on the knob.
    if (levelOnKnob8())
        return;
    if (m_levelMeter && update.intersects(kMeterRect))
        m_levelMeter->draw(port, 0);
    IValue* volume = volumeValue();
    // MIDI channels and channels without a volume get no pointer.
    if (!volume || !channel() || channel()->kind() == kCompMidiKind || !m_faderPointer
        || !update.intersects(kFaderPointerStrip))
        return;
    port.setClipRect(kFaderPointerStrip);
    // The pointer's height is taken off the travel so that it stays inside at the lower end. A
    // pointer 11 pixels high would have 192 left: volume 1 puts it at the top, 0.25 at 144 and 0
    // at 192.
    const int32 y = kFaderPointerStrip.top
        + compRounded(double(kCompPointerTravel - m_faderPointer->getHeight()) * (1 - double(volume->getNormalized())));
    port.drawBitmapAt(m_faderPointer.get(), Point(kFaderPointerStrip.left, y), 0);
}

// The graph is skipped while a rebind is pending, because the stored values may be outdated or
// gone. The clip is restored afterwards, as drawGraph narrows it and the level strip is drawn
// after it.
bool ChannelDynamicsCompressorView::draw(const URect& update)
{
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    Rect saved;
    port.getClipRect(saved);
    if (!m_rebindPending && update.intersects(kGraphRect))
        drawGraph(port);
    port.setClipRect(saved);
    drawLevel(port, update);
    return true;
}

// Dragging

IValue* ChannelDynamicsCompressorView::dragValue() const
{
    // Type 1 is set by its threshold, the others by their input. With type 0 the stored values are
    // null, so there is neither a curve nor a drag.
    return value(m_compressorType == 1 ? Use::kThreshold : Use::kInput);
}

// Must choose by the same test as dragValue, or closeEdits would end the edit of the wrong value.
bool& ChannelDynamicsCompressorView::dragEditFlag()
{
    return m_compressorType == 1 ? m_thresholdEditOpen : m_inputEditOpen;
}

bool ChannelDynamicsCompressorView::fineDrag() const
{
    IValue* mode = displayManager() ? displayManager()->dragMode() : nullptr;
    return mode && mode->getValue() == kFineDragMode;
}

// A touch outside the touch area, or with a missing or disabled level, goes to the base class.
// Otherwise the call returns only after the whole drag.
bool ChannelDynamicsCompressorView::onMouseDown(UPoint& p)
{
    IValue* level = dragValue();
    if (!level || !level->isEnabled() || !kGraphTouchArea.pointInside(p))
        return ChannelCommonView::onMouseDown(p);
    drag(p);
    return true;
}

// Sideways movement sets the level and vertical movement the ratio, if the ratio is enabled.
// Values are computed from a reference point and the values held there, not step by step, so
// rounding does not add up.
void ChannelDynamicsCompressorView::drag(const UPoint& start)
{
    IValue* level = dragValue();
    IValue* ratio = value(Use::kRatio);
    const bool withRatio = ratio && ratio->isEnabled();
    bool fine = fineDrag();
    UPoint reference = start;
    float startLevel = level->getNormalized();
    float startRatio = ratio ? ratio->getNormalized() : 0;
    m_dragging = true;
    level->edit(true);
    // Set together with edit(true), so that a rebind or deactivation during the loop can close the
    // edit through closeEdits.
    dragEditFlag() = true;
    if (withRatio) {
        ratio->edit(true);
        m_ratioEditOpen = true;
    }
    UPoint point;
    do {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        // A deactivation or a rebind meanwhile ends the drag without touching the values.
        if (!m_dragging || !isActive())
            break;
        getMousePos(point);
        // When the fine mode changes during the drag, the current point and values become the new
        // reference. Otherwise the new rate would apply to the whole distance covered so far and
        // the values would jump.
        if (fineDrag() != fine) {
            fine = !fine;
            reference = point;
            startLevel = level->getNormalized();
            startRatio = ratio ? ratio->getNormalized() : 0;
        }
        const float rate = fine ? kFineRate : 1.0f;
        // The full graph width equals the full range: 115 pixels to the right add 0.2 at the
        // normal rate, and 43 pixels down add 0.2 to the ratio, which lowers the right end of the
        // curve.
        level->setNormalized(float(point.x - reference.x) / float(kCompGraphWidth) * rate + startLevel, true);
        if (withRatio)
            ratio->setNormalized(float(point.y - reference.y) / float(kCompGraphHeight) * rate + startRatio, true);
    } while (m_dragging && tracking());
    // Ends the edits after a normal release. If the loop was left because a bind or unbind had
    // already reset the flags, no edit is closed twice.
    closeEdits();
}
