/*
 * Shows a channel's insert slots as rows of switches, one bank of slots at a time, and edits them
 * through host values. bindChannelValues settles the MIDI or audio mode and the first slot,
 * gathers the host values of the rows, observes them and binds the switches to them. Host changes
 * then arrive in update, which refreshes just the row concerned, while touches arrive in notify
 * when a push switch returns to 0. A touched row opens one of three popups, and popupEvent writes
 * the choice back to the host. The chosen mode, the first slot and the rows' held values are
 * shared by nearly all of these steps, so a change of mode or bank goes through a full rebind.
 */
#include "extension/panel/pages/channel/ChannelInsertView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Inserts.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Plugin.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/popups/PluginMenuBrowser.h"
#include "extension/panel/widgets/EffectMenus.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kInsertBackground = "ch_Insert_back";
// A lookup key passed to the slot object, not a text to show, so its spelling has to stay as it
// is.
constexpr const char8* kPresetListName = "soundshelfPresetSyncronous";

constexpr int32 kInsertPush = 0;
constexpr int32 kInsertToggle = 1;
// Row 0 covers y 89 to 123 and row 1 starts at 128, so the pitch leaves 5 pixels between rows.
constexpr int32 kInsertRowTop = 89;
constexpr int32 kInsertRowPitch = 39;
constexpr int32 kInsertRowHeight = 34;
// The second bank starts at slot index 8. The bank selector appears only if the part has more
// slots than this.
constexpr int32 kInsertBankSize = 8;
constexpr int32 kInsertMidiKind = 8;

constexpr Rect kInsertHostMarkRect { 5, 43, 61, 75 };
constexpr Rect kInsertKindBoxRects[2] { { 142, 50, 199, 82 }, { 200, 50, 257, 82 } };
constexpr Rect kInsertKindSelectorRect { 142, 50, 257, 82 };
constexpr Rect kInsertKindRedrawRect { 140, 48, 259, 81 };
constexpr Rect kInsertBankBoxRects[2] { { 274, 50, 331, 82 }, { 332, 50, 389, 82 } };
constexpr Rect kInsertBankSelectorRect { 274, 50, 389, 82 };
constexpr Rect kInsertBypassAllRect { 553, 48, 613, 82 };
const Point kInsertKindCover(140, 48);
const Point kInsertBankCover(272, 48);
const Point kInsertChooserOrigin(258, 86);
const Point kInsertPresetOrigin(466, 86);

// The row's switches: left and right edges.
constexpr int32 kInsertPluginLeft = 54;
constexpr int32 kInsertPluginRight = 258;
constexpr int32 kInsertPresetLeft = 262;
constexpr int32 kInsertPresetRight = 466;
constexpr int32 kInsertOnLeft = 491;
constexpr int32 kInsertBypassLeft = 553;
constexpr int32 kInsertEditLeft = 615;
constexpr int32 kInsertMidiExtraLeft = 677;
constexpr int32 kInsertSwitchWidth = 60;

// The slot values by position (KIV_Plugin::kNames) and the part's.
constexpr int32 kPluginOn = 0;
constexpr int32 kPluginBypass = 1;
constexpr int32 kPluginEffectType = 2;
constexpr int32 kPluginPreset = 4;
constexpr int32 kPartBypassAll = 0;
constexpr int32 kEditSettingPosition = 2;

// The texts.
constexpr uint32 kInsertWhite = 0xFFFFFFFF;
constexpr uint32 kInsertGrey = 0xFFA0A0A0;
constexpr int32 kInsertLabelSize = 12;
constexpr int32 kInsertNameSize = 14;
constexpr int32 kInsertRightAligned = 0x2;
constexpr int32 kInsertLeftAligned = 0x1;

// The MIDI list's stand-in for the entries past its cap.
constexpr const char16* kInsertMoreEntries = u"...";

// Row 3 starts at 89 + 39 * 3 = 206.
int32 rowTop(int32 row)
{
    return kInsertRowTop + kInsertRowPitch * row;
}

URect rowSwitch(int32 left, int32 row)
{
    return URect(panelBox(left, rowTop(row), kInsertSwitchWidth, kInsertRowHeight));
}

// One pixel inside the row's switches at top and bottom: 90 to 122 for row 0, whose switches span
// 89 to 123.
URect labelRect(int32 row)
{
    return URect(24, 90 + kInsertRowPitch * row, 44, 122 + kInsertRowPitch * row);
}

// Lies within the plug-in button (54 to 258) and ends 24 pixels before its right edge, so a long
// name stays clear of that end of the button image.
URect nameRect(int32 row)
{
    return URect(57, 90 + kInsertRowPitch * row, 234, 122 + kInsertRowPitch * row);
}

// Same insets as the name in the plug-in button: 3 pixels at the left and 24 at the right of 262
// to 466.
URect presetNameRect(int32 row)
{
    return URect(265, 90 + kInsertRowPitch * row, 442, 122 + kInsertRowPitch * row);
}

} // namespace

ChannelInsertView::ChannelInsertView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager,
    IChannelTabOwner* owner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner, kInsertBackground)
{
}

// The two selector values are reference-counted and can outlive the view, so they must not keep it
// as their target. A target that is no longer this view is left alone, and the null check covers a
// view whose content was never created.
ChannelInsertView::~ChannelInsertView()
{
    for (UIntValue* value : { m_insertKindValue.get(), m_bankValue.get() }) {
        if (value && value->getTarget() == this)
            value->setTarget(nullptr, 0, false);
    }
}

// Serves both as the switch's place and as the rectangle handed to the popup that opens from it,
// so the two move together.
URect ChannelInsertView::pluginButtonRect(int32 row)
{
    return URect(kInsertPluginLeft, rowTop(row), kInsertPluginRight, rowTop(row) + kInsertRowHeight);
}

URect ChannelInsertView::presetButtonRect(int32 row)
{
    return URect(kInsertPresetLeft, rowTop(row), kInsertPresetRight, rowTop(row) + kInsertRowHeight);
}

// Builds the controls first, then the popups, and only then lets the selector values report here,
// because their first notification runs a complete bind that touches all of them.
void ChannelInsertView::createContent()
{
    m_insertKindValue = adoptRef(new UIntValue(0, 1));
    m_bankValue = adoptRef(new UIntValue(0, 1));
    // Kept as members because draw and refreshBypassAll use them long after the content is built.
    m_coverBitmap = getPanelBitmap(*this, "ch_Insert_btn_cover");
    m_bypassLitBitmap = getPanelBitmap(*this, "ch_insert_btn_bypass_main_blue");
    m_bypassBitmap = getPanelBitmap(*this, "ch_insert_btn_bypass");

    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_hostMark = adopt(*this,
        new USwitch(URect(kInsertHostMarkRect), getPanelBitmap(*this, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1"),
            kInsertPush));
    // Makes the switch's release reach notify, which passes it to releasedPush.
    m_hostMark->getValueObject()->setTarget(this, 0, false);
    const char8* kindBitmaps[2] { "ch_Insert_btn_midi", "ch_Insert_btn_audio" };
    const char8* bankBitmaps[2] { "ch_Insert_btn_i1_8", "ch_Insert_btn_i9_16" };
    for (size_t n = 0; n < 2; ++n) {
        m_kindBoxes[n] = adopt(*this,
            new UBitmapCheckBox(URect(kInsertKindBoxRects[n]), nullptr, nullptr, getPanelBitmap(*this, kindBitmaps[n])));
        m_kindBoxes[n]->setWantsFocus(false);
    }
    for (size_t n = 0; n < 2; ++n) {
        m_bankBoxes[n] = adopt(*this,
            new UBitmapCheckBox(URect(kInsertBankBoxRects[n]), nullptr, nullptr, getPanelBitmap(*this, bankBitmaps[n])));
        m_bankBoxes[n]->setWantsFocus(false);
    }
    // Gets no target here: it is a toggle that bindChannelValues ties to a host value instead.
    m_bypassAll = adopt(*this, new USwitch(URect(kInsertBypassAllRect), m_bypassBitmap.get(), kInsertToggle));
    // The group and this view share the one value object, so picking a box changes the value that
    // notify recognises by its pointer.
    auto* kindGroup = adopt(*this, new URadioGroup(URect(kInsertKindSelectorRect), nullptr, m_insertKindValue.get(), 0, -1));
    for (UBitmapCheckBox* box : m_kindBoxes)
        kindGroup->addControl(box);
    auto* bankGroup = adopt(*this, new URadioGroup(URect(kInsertBankSelectorRect), nullptr, m_bankValue.get(), 0, -1));
    for (UBitmapCheckBox* box : m_bankBoxes)
        bankGroup->addControl(box);
    // Needs m_bypassBitmap, which the rows' bypass switches share with the bypass-all switch.
    buildRows();

    // Created here but not yet in the view tree; activate adds the popups to the view manager and
    // deactivate takes them out.
    m_pluginChooser = adoptRef(new ListBoxPopupScroll(this, kInsertChooserOrigin));
    // The browser works on the chooser it is given, so the chooser has to exist first.
    m_pluginBrowser = std::make_unique<PluginMenuBrowser>(*m_pluginChooser);
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kInsertPresetOrigin));
    m_midiPluginList = adoptRef(new ListBoxPopupSingle(this, kInsertChooserOrigin));

    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    auto* pane = new LabelPane(directory.get(), model(), displayManager(), 0);
    addSubview(pane);
    setLabelPane(pane);

    // Set only now, since a report from either value leads to bindChannelValues, which uses the
    // rows, the popups and the browser.
    m_insertKindValue->setTarget(this, 0, false);
    m_bankValue->setTarget(this, 0, false);
    // Runs the first bind by hand. The kind value causes one only on an instrument-like channel;
    // the bank value on the next line does so for every channel.
    notify(m_insertKindValue.get(), 0);
    notify(m_bankValue.get(), 0);
    ChannelCommonView::createContent();
}

// Push switches (plug-in, preset, edit) report to this view. Toggles (on, bypass, extra) get no
// target, because they are bound straight to host values later.
void ChannelInsertView::buildRows()
{
    UBitmap* pulldown = getPanelBitmap(*this, "ch_insert_btn_pulldown");
    UBitmap* preset = getPanelBitmap(*this, "ch_insert_btn_preset");
    UBitmap* on = getPanelBitmap(*this, "ch_insert_btn_on");
    UBitmap* edit = getPanelBitmap(*this, "ch_insert_btn_e");
    UBitmap* record = getPanelBitmap(*this, "ch_main_btn_rec");
    auto make = [this](const URect& rect, UBitmap* image, int32 style, bool targeted) {
        USwitch* control = adopt(*this, new USwitch(rect, image, style));
        if (targeted)
            control->getValueObject()->setTarget(this, 0, false);
        // Starts disabled; enableRow turns the switch on once the row's host values are known.
        control->setValueEnabled(false);
        return control;
    };
    for (int32 i = 0; i < kRowCount; ++i) {
        Row& row = m_rows[size_t(i)];
        row.plugin = make(pluginButtonRect(i), pulldown, kInsertPush, true);
        row.preset = make(presetButtonRect(i), preset, kInsertPush, true);
        row.on = make(rowSwitch(kInsertOnLeft, i), on, kInsertToggle, false);
        row.bypass = make(rowSwitch(kInsertBypassLeft, i), m_bypassBitmap.get(), kInsertToggle, false);
        row.edit = make(rowSwitch(kInsertEditLeft, i), edit, kInsertPush, true);
        row.midiExtra = make(rowSwitch(kInsertMidiExtraLeft, i), record, kInsertToggle, false);
    }
}

// These channel kinds have both a MIDI and an audio insert part, so only they offer the choice.
// Without a channel the answer is false.
bool ChannelInsertView::instrumentLike() const
{
    return channel() && (channel()->kind() == KIV_Model::kSynth || channel()->kind() == KIV_Model::kSamplerChannel);
}

// Settles m_midiMode, which insertsPart and rowValuesOf read, so it has to run before them in a
// bind. An instrument-like channel follows the selector and any other channel follows its kind;
// the selector keeps its value meanwhile, so the choice returns with the next instrument-like
// channel.
void ChannelInsertView::showKindSelector()
{
    const bool selectable = instrumentLike();
    if (selectable) {
        m_midiMode = m_insertKindValue->getValue() == kMidiInserts;
        // Both boxes are set from the mode, so exactly one of them is lit.
        m_kindBoxes[kMidiInserts]->getValueObject()->setValue(m_midiMode ? 1 : 0);
        m_kindBoxes[kAudioInserts]->getValueObject()->setValue(m_midiMode ? 0 : 1);
    } else {
        m_midiMode = channel() && channel()->kind() == kInsertMidiKind;
    }
    // The area changes between the boxes and the cover that draw puts over them, so it is
    // repainted whenever the choice may have appeared or gone.
    invalidateArea(URect(kInsertKindRedrawRect));
    for (UBitmapCheckBox* box : m_kindBoxes) {
        if (selectable)
            box->show();
        else
            box->hide();
    }
}

// Picks the part by the current mode. The flag reaches only the audio part; the MIDI part is
// always asked for with false. A missing part, or one of another class, comes back as null.
KIV_Inserts* ChannelInsertView::insertsPart(bool fresh)
{
    KIV_Channel* shown = channel();
    if (!shown)
        return nullptr;
    KIV_ChParameters* part = m_midiMode ? shown->getParameters(KIV_ChParameters::kMidiInserts, false)
                                        : shown->getParameters(KIV_ChParameters::kInserts, fresh);
    return dynamic_cast<KIV_Inserts*>(part);
}

// The menu built here is dropped on return: the call is made for its effect on the slot, not for
// the result. Slots without the preset list are skipped.
void ChannelInsertView::primePresets(IMixerObject* slot)
{
    IPtr<UMenu> menu;
    if (slot && slot->findValue(kPresetListName))
        buildValueMenu(slot, menu, kPresetListName, false);
}

// Gathers the values without observing or binding them, so a bind can compare them with the held
// ones. Entries that do not apply stay null, which later disables their switches: preset and
// bypass in MIDI mode, the extra switch in audio mode.
std::array<IValue*, ChannelInsertView::kRowValueCount> ChannelInsertView::rowValuesOf(KIV_Inserts* part, int32 row)
{
    std::array<IValue*, kRowValueCount> values {};
    // The row counts within the bank: with m_firstSlot 8, row 3 is slot 11. m_firstSlot must
    // therefore be current before this is called.
    KIV_Plugin* slot = part ? part->plugin(m_firstSlot + row) : nullptr;
    if (!slot)
        return values;
    values[kEffectType] = KIV_ChParameters::hostValueAt(slot, kPluginEffectType);
    values[kOn] = KIV_ChParameters::hostValueAt(slot, kPluginOn);
    if (m_midiMode) {
        // Position 0 of the part is the bypass-all value, so row 0 takes position 1, row 1
        // position 2 and so on. Rows from kMidiExtraCount on have no such value.
        if (row < kMidiExtraCount)
            values[kMidiExtra] = KIV_ChParameters::hostValueAt(part, row + 1);
    } else {
        values[kPreset] = KIV_ChParameters::hostValueAt(slot, kPluginPreset);
        values[kBypass] = KIV_ChParameters::hostValueAt(slot, kPluginBypass);
    }
    primePresets(slot->currentObject());
    return values;
}

// Swaps the observation only where the value object differs, so a rebind to the same channel
// leaves existing observations undisturbed.
void ChannelInsertView::takeRowValues(int32 row, const std::array<IValue*, kRowValueCount>& values)
{
    Row& held = m_rows[size_t(row)];
    for (int32 kind = 0; kind < kRowValueCount; ++kind) {
        if (held.values[size_t(kind)] != values[size_t(kind)])
            replaceObservedValue(held.values[size_t(kind)], values[size_t(kind)]);
        held.values[size_t(kind)] = values[size_t(kind)];
    }
}

// An effect type of 0 means an empty slot; a missing value counts as empty too.
bool ChannelInsertView::loaded(int32 row) const
{
    IValue* effectType = m_rows[size_t(row)].values[kEffectType];
    return effectType && effectType->getValue() > 0;
}

// A null value leaves the switch unbound and disabled, as does an empty slot, whatever the host
// says about the value.
void ChannelInsertView::bindRowSwitch(USwitch* control, IValue* value, bool rowLoaded)
{
    bindValue(control, value);
    control->setValueEnabled(value && value->isEnabled() && rowLoaded);
}

// The plug-in button stays usable on an empty slot, since that is how the slot gets filled;
// everything else needs a loaded one. The preset button depends on whether the on value is
// enabled, not on whether it is set.
void ChannelInsertView::enableRow(int32 i)
{
    Row& row = m_rows[size_t(i)];
    IValue* effectType = row.values[kEffectType];
    IValue* on = row.values[kOn];
    IValue* preset = row.values[kPreset];
    const bool rowLoaded = loaded(i);
    row.plugin->setValueEnabled(effectType && effectType->isEnabled());
    row.preset->setValueEnabled(rowLoaded && on && on->isEnabled() && preset && preset->isEnabled());
    bindRowSwitch(row.on, on, rowLoaded);
    bindRowSwitch(row.bypass, row.values[kBypass], rowLoaded);
    bindRowSwitch(row.midiExtra, row.values[kMidiExtra], rowLoaded);
    row.edit->setValueEnabled(rowLoaded);
}

// Picks the switch's image from the on values the rows hold, so slots of the bank not shown do not
// count. One nonzero value is enough for the lit image.
void ChannelInsertView::refreshBypassAll()
{
    bool anyOn = false;
    for (const Row& row : m_rows)
        anyOn = anyOn || (row.values[kOn] && row.values[kOn]->getValue() != 0);
    m_bypassAllLit = anyOn;
    m_bypassAll->setImage(anyOn ? m_bypassLitBitmap.get() : m_bypassBitmap.get());
}

// The order matters: mode, then first slot, then the new values, then their observation, and the
// controls last, so that no switch is enabled from values of the previous channel or bank.
void ChannelInsertView::bindChannelValues()
{
    const int32 bankOffset = m_bankValue->getValue() == 1 ? kInsertBankSize : 0;
    showKindSelector();
    IValue* editSetting = nullptr;
    IValue* bypassAll = nullptr;
    std::array<std::array<IValue*, kRowValueCount>, kRowCount> rows {};
    // With no channel the count stays 0, so draw writes no slot labels and covers the bank
    // selector.
    m_slotCount = 0;
    m_firstSlot = 0;
    if (KIV_Channel* shown = channel()) {
        // The setting that the host mark flips belongs to the EQ part, not to the inserts.
        editSetting = KIV_ChParameters::hostValueAt(shown->getParameters(KIV_ChParameters::kEQ, true), kEditSettingPosition);
        KIV_Inserts* part = insertsPart(true);
        m_slotCount = part ? part->countPlugins() : 0;
        // Falls back to the first bank if the second does not exist: with 16 slots the offset 8 is
        // used, with 8 slots it becomes 0. The bank selector's own value is not changed.
        m_firstSlot = bankOffset < m_slotCount ? bankOffset : 0;
        bypassAll = KIV_ChParameters::hostValueAt(part, kPartBypassAll);
        for (int32 row = 0; row < kRowCount; ++row)
            rows[size_t(row)] = rowValuesOf(part, row);
    }
    m_hostMark->setValueEnabled(channel() != nullptr);
    m_editSettingValue = editSetting;
    if (m_bypassAllValue != bypassAll)
        replaceObservedValue(m_bypassAllValue, bypassAll);
    m_bypassAllValue = bypassAll;
    for (int32 row = 0; row < kRowCount; ++row)
        takeRowValues(row, rows[size_t(row)]);
    refreshBypassAll();
    bindControlValue(m_bypassAll, m_bypassAllValue, true);
    // The same limit as in draw, which covers the place of the boxes whenever they are hidden.
    for (UBitmapCheckBox* box : m_bankBoxes) {
        if (m_slotCount > kInsertBankSize)
            box->show();
        else
            box->hide();
    }
    for (int32 row = 0; row < kRowCount; ++row)
        enableRow(row);
    // An open list refers to a row and a menu of the previous binding, so it must not survive a
    // rebind.
    closeLists(true);
    ChannelCommonView::bindChannelValues();
}

void ChannelInsertView::forgetValues(bool gone)
{
    // Values of a channel that went away are only forgotten: they may be gone already.
    if (gone) {
        // Has to come before the pointers are cleared below, since they identify what to forget.
        for (const Row& row : m_rows) {
            for (IValue* value : row.values) {
                if (value)
                    forgetObserved(value);
            }
        }
        if (m_bypassAllValue)
            forgetObserved(m_bypassAllValue);
    }
    m_editSettingValue = nullptr;
    m_bypassAllValue = nullptr;
    for (Row& row : m_rows)
        row.values.fill(nullptr);
    // Only the toggles are bound to host values. The push switches keep their link to this view
    // and have nothing to unbind.
    unbindValue(m_bypassAll);
    m_bypassAll->setValueEnabled(false);
    for (Row& row : m_rows) {
        for (USwitch* control : { row.on, row.bypass, row.midiExtra }) {
            unbindValue(control);
            control->setValueEnabled(false);
        }
    }
}

void ChannelInsertView::unbindChannelValues()
{
    forgetValues(true);
    ChannelCommonView::unbindChannelValues();
}

std::array<ListBoxPopup*, 3> ChannelInsertView::popups() const
{
    return { m_pluginChooser.get(), m_presetList.get(), m_midiPluginList.get() };
}

// Each attached popup holds one extra reference for its place in the view manager, given back only
// once the removal has succeeded. The parent checks make repeated calls harmless: a popup already
// attached gets no second reference.
void ChannelInsertView::attachPopups(bool attach)
{
    ViewManager* manager = viewManager();
    if (!manager)
        return;
    for (ListBoxPopup* popup : popups()) {
        if (attach && !popup->getParent()) {
            popup->addRef();
            manager->addSubview(popup);
        } else if (!attach && popup->getParent() == manager && manager->removeSubview(popup)) {
            popup->release();
        }
    }
}

void ChannelInsertView::activate()
{
    ChannelCommonView::activate();
    attachPopups(true);
}

// The popups leave the view tree first, so the lists are then closed at once instead of fading.
// The values are dropped before the base class shuts down.
void ChannelInsertView::deactivate()
{
    attachPopups(false);
    closeLists(false);
    forgetValues(false);
    ChannelCommonView::deactivate();
}

// Dereferences the browser, so it may run only after createContent. The same holds for closeLists,
// which ends here.
void ChannelInsertView::releaseMenus()
{
    m_pluginBrowser->release();
    m_presetMenu = nullptr;
}

// Does nothing unless the list is open, so a list already fading is left to finish.
void ChannelInsertView::closeList(ListBoxPopup& list)
{
    if (!list.isOpen())
        return;
    list.buttonReleased(true);
    invalidateArea(URect());
}

// With animate the open lists fade out. Without it fading ones are ended too, as on deactivation.
void ChannelInsertView::closeLists(bool animate)
{
    for (ListBoxPopup* popup : popups()) {
        if (animate) {
            closeList(*popup);
        } else {
            // Read before the release, which changes both states; afterwards it could not be told
            // whether anything was on screen.
            const bool shown = popup->isOpen() || popup->isFading();
            popup->buttonReleased(false);
            if (shown)
                invalidateArea(URect());
        }
    }
    releaseMenus();
}

void ChannelInsertView::closePopups()
{
    closeLists(true);
}

// Host changes

void ChannelInsertView::rowValueChanged(int32 i, RowValue kind)
{
    // Called only for a value this row holds, so the entry for the given kind is not null.
    Row& row = m_rows[size_t(i)];
    const bool rowLoaded = loaded(i);
    if (kind == kEffectType) {
        enableRow(i);
        if (KIV_Inserts* part = insertsPart(false); part && part->plugin(m_firstSlot + i)) {
            // Another effect can bring other value objects, so the row's values are fetched anew.
            std::array<IValue*, kRowValueCount> values = rowValuesOf(part, i);
            // The held effect type stays, being the very value that has just reported.
            values[kEffectType] = row.values[kEffectType];
            takeRowValues(i, values);
            IValue* on = row.values[kOn];
            IValue* preset = row.values[kPreset];
            // Judged again because the on and preset values may have been replaced since enableRow
            // ran.
            row.preset->setValueEnabled(loaded(i) && on && on->isEnabled() && preset && preset->isEnabled());
        }
        invalidateArea(nameRect(i));
        // A list open for this row shows the presets of the former effect. Dropping the menu also
        // makes presetTouched ignore a late choice.
        if (i == m_presetRow) {
            closeList(*m_presetList);
            m_presetMenu = nullptr;
        }
    } else if (kind == kPreset) {
        // The audio slot is right here in any case, since a preset value is held only in audio
        // mode.
        primePresets(audioSlotObject(i));
        invalidateArea(presetNameRect(i));
    } else if (kind == kOn) {
        IValue* on = row.values[kOn];
        IValue* preset = row.values[kPreset];
        row.preset->setValueEnabled(rowLoaded && on->isEnabled() && preset && preset->isEnabled());
        bindRowSwitch(row.on, on, rowLoaded);
        // The on values decide the bypass-all image, so it has to follow each change.
        refreshBypassAll();
    } else if (kind == kBypass) {
        bindRowSwitch(row.bypass, row.values[kBypass], rowLoaded);
    } else {
        bindRowSwitch(row.midiExtra, row.values[kMidiExtra], rowLoaded);
    }
}

// The value is going away, so it is only compared by pointer and never called. The loops run to
// the end so that every entry holding it is cleared.
void ChannelInsertView::rowValueGone(IValue* value)
{
    if (value == m_bypassAllValue) {
        m_bypassAllValue = nullptr;
        bindValue(m_bypassAll, nullptr);
        m_bypassAll->setValueEnabled(false);
    }
    if (value == m_editSettingValue)
        m_editSettingValue = nullptr;
    for (Row& row : m_rows) {
        for (int32 kind = 0; kind < kRowValueCount; ++kind) {
            if (row.values[size_t(kind)] != value)
                continue;
            row.values[size_t(kind)] = nullptr;
            if (kind == kEffectType)
                row.plugin->setValueEnabled(false);
            else if (kind == kPreset || kind == kOn)
                row.preset->setValueEnabled(false);
        }
    }
}

void ChannelInsertView::update(FUnknown* changed, int32 message)
{
    ChannelCommonView::update(changed, message);
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    // Handled before anything that reads the value, as both messages mean it must no longer be
    // used.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        rowValueGone(value.get());
        return;
    }
    if (message != IDependent::kChanged)
        return;
    if (value.get() == m_bypassAllValue) {
        bindControlValue(m_bypassAll, m_bypassAllValue, true);
        return;
    }
    // Stops at the first row entry holding the value, so one change refreshes one switch or text.
    for (int32 row = 0; row < kRowCount; ++row) {
        for (int32 kind = 0; kind < kRowValueCount; ++kind) {
            if (m_rows[size_t(row)].values[size_t(kind)] == value.get()) {
                rowValueChanged(row, RowValue(kind));
                return;
            }
        }
    }
}

// Touches

void ChannelInsertView::notify(CmObject* sender, int32 message)
{
    ChannelCommonView::notify(sender, message);
    // Until createContent has made this value there are no controls to compare the sender with.
    if (!m_insertKindValue)
        return;
    if (sender == m_insertKindValue.get()) {
        // Other channels take their mode from their kind, so the selector's value has no effect on
        // them.
        if (instrumentLike()) {
            bindChannelValues();
            invalidateArea(URect());
        }
        return;
    }
    if (sender == m_bankValue.get()) {
        bindChannelValues();
        invalidateArea(URect());
        return;
    }
    // A push switch reports both the press and the return to 0. Acting on the 0 alone makes one
    // touch do one action, on release.
    auto* value = dynamic_cast<UValue*>(sender);
    if (value && value->getValue() == 0)
        releasedPush(value);
}

void ChannelInsertView::releasedPush(UValue* value)
{
    if (value == m_hostMark->getValueObject()) {
        // Flips between 0 and 1 and notifies, so others that watch the setting follow.
        if (m_editSettingValue)
            m_editSettingValue->setValueNotify(1 - m_editSettingValue->getValue(), true);
        return;
    }
    for (int32 row = 0; row < kRowCount; ++row) {
        const Row& held = m_rows[size_t(row)];
        if (value == held.plugin->getValueObject()) {
            if (m_midiMode)
                openMidiList(row);
            else
                openPluginChooser(row);
            return;
        }
        if (value == held.preset->getValueObject()) {
            openPresetList(row);
            return;
        }
        if (value == held.edit->getValueObject()) {
            if (IChannelTabOwner* container = owner()) {
                // The context is filled before the switch, so that the plug-in tab finds its slot
                // when it is selected. Row 2 of the second bank gives slot 10.
                container->tabContext().pluginTab = IChannelTabOwner::kInsertPluginTab;
                container->tabContext().pluginSlot = m_firstSlot + row;
                container->tabContext().pluginIsMidiInsert = m_midiMode;
                container->selectTab(IChannelTabOwner::kInsertPluginTab);
            }
            return;
        }
    }
}

// The choosers

void ChannelInsertView::openPluginChooser(int32 row)
{
    IMixerObject* host = hostChannel();
    IPtr<UMenu> menu;
    // Leaves before m_chooserRow is changed, so a failed attempt does not redirect a list that is
    // already open to another row.
    if (!host || !model() || !model()->insertEffectMenu(host, menu) || !menu)
        return;
    IValue* effectType = m_rows[size_t(row)].values[kEffectType];
    // Shared by the plug-in chooser and the MIDI list; the touch handlers use it to find the row
    // to write to.
    m_chooserRow = row;
    if (m_pluginChooser->isOpen() || m_pluginChooser->isFading())
        invalidateArea(URect());
    // The current effect type lets the browser start from the present choice; -1 stands for a row
    // without the value.
    m_pluginBrowser->open(menu, effectType ? effectType->getValue() : -1, pluginButtonRect(row));
}

void ChannelInsertView::pluginTouched()
{
    int32 tag = 0;
    // Only a chosen entry goes on to change the slot; the tag is filled in for that case.
    const PluginMenuBrowser::Outcome outcome = m_pluginBrowser->touched(tag);
    if (outcome == PluginMenuBrowser::kClosed)
        invalidateArea(URect());
    if (outcome != PluginMenuBrowser::kChosen)
        return;
    // Looked up at the touch, not remembered from the opening, because the value may have gone in
    // between.
    if (IValue* effectType = m_rows[size_t(m_chooserRow)].values[kEffectType])
        replaceEffect(mixerObject(), *effectType, tag);
    closeList(*m_pluginChooser);
    m_pluginBrowser->release();
}

void ChannelInsertView::openMidiList(int32 row)
{
    IValue* effectType = m_rows[size_t(row)].values[kEffectType];
    if (!effectType)
        return;
    // The texts of the value's integers, read by walking it without notification; a host
    // maximum beyond the cap leaves the rest out.
    const int32 remembered = effectType->getValue();
    const int32 maximum = effectType->getMax();
    // The highest entry listed. A maximum equal to kMidiListCap already exceeds the list, so it
    // stops at kMidiListCap - 1 and the \"...\" entry follows.
    const int32 last = maximum < kMidiListCap ? maximum : kMidiListCap - 1;
    std::vector<String> texts;
    for (int32 entry = 0; entry <= last; ++entry) {
        effectType->setValueNotify(entry, false);
        texts.emplace_back(valueText(effectType).c_str());
    }
    // Puts the value back, again silently, so observers never see the walk.
    effectType->setValueNotify(remembered, false);
    if (maximum > last)
        texts.emplace_back(kInsertMoreEntries);
    m_chooserRow = row;
    m_midiPluginList->setItems(texts);
    // A value beyond the listed entries gets no selection, rather than marking \"...\".
    if (remembered >= 0 && remembered <= last)
        m_midiPluginList->select(remembered);
    m_midiPluginList->setPopupRect(pluginButtonRect(row));
    m_midiPluginList->buttonPressed();
}

void ChannelInsertView::midiTouched()
{
    IValue* effectType = m_rows[size_t(m_chooserRow)].values[kEffectType];
    // Entries were added from 0 upwards, so the index is the integer to set. \"...\" has the index
    // kMidiListCap and fails the test below.
    const int32 chosen = m_midiPluginList->chosen();
    // The "..." entry stands for no integer.
    if (effectType && chosen >= 0 && chosen < kMidiListCap)
        effectType->setValueNotify(chosen, true);
    closeList(*m_midiPluginList);
}

// Always takes the audio part, whatever the mode, since presets exist only there. Any missing link
// in the chain gives null, which the callers check.
IMixerObject* ChannelInsertView::audioSlotObject(int32 row)
{
    KIV_Channel* shown = channel();
    auto* part = shown ? dynamic_cast<KIV_Inserts*>(shown->getParameters(KIV_ChParameters::kInserts, false)) : nullptr;
    KIV_Plugin* slot = part ? part->plugin(m_firstSlot + row) : nullptr;
    return slot ? slot->currentObject() : nullptr;
}

void ChannelInsertView::openPresetList(int32 row)
{
    IMixerObject* slot = audioSlotObject(row);
    IPtr<UMenu> menu;
    if (!slot || !buildValueMenu(slot, menu, kPresetListName, false) || !menu)
        return;
    // Must precede the reading below: list entries and menu items have to match one for one,
    // because presetTouched uses the chosen index on this same menu.
    cleanPresetMenu(*menu);
    m_presetMenu = menu;
    IValue* preset = m_rows[size_t(row)].values[kPreset];
    const int32 current = preset ? preset->getValue() : -1;
    std::vector<String> texts;
    int32 selected = -1;
    for (int32 index = 0; index < menu->countItems(); ++index) {
        UMenuItem* item = menu->getItem(index);
        texts.emplace_back(item->getTitle());
        // The first item with the current tag wins, should several carry it.
        if (selected < 0 && preset && item->getTag() == current)
            selected = index;
    }
    m_presetRow = row;
    m_presetList->setItems(texts);
    if (selected >= 0)
        m_presetList->select(selected);
    m_presetList->setPopupRect(presetButtonRect(row));
    m_presetList->buttonPressed();
}

void ChannelInsertView::presetTouched()
{
    // The slot is looked up afresh, and without a channel or a menu the touch has no effect beyond
    // closing the list.
    IMixerObject* slot = channel() && m_presetMenu ? audioSlotObject(m_presetRow) : nullptr;
    const int32 chosen = m_presetList->chosen();
    UMenuItem* item = slot && chosen >= 0 ? m_presetMenu->getItem(chosen) : nullptr;
    // The host gets the item's tag, not its place in the list, as the two can differ.
    if (item)
        setSoundshelfPresetSync(slot, item->getTag());
    closeList(*m_presetList);
    m_presetMenu = nullptr;
}

void ChannelInsertView::popupEvent(UView* popup)
{
    if (popup == m_pluginChooser.get())
        pluginTouched();
    else if (popup == m_midiPluginList.get())
        midiTouched();
    else if (popup == m_presetList.get())
        presetTouched();
}

// Drawing

bool ChannelInsertView::draw(const URect& update)
{
    // The base class paints first; the covers and texts go on top of it.
    ChannelCommonView::draw(update);
    UDrawPort port(this);
    // Hides the selector's place in the background wherever showKindSelector has hidden the boxes.
    if (!instrumentLike())
        port.drawBitmapAt(m_coverBitmap.get(), kInsertKindCover, 0);
    if (m_slotCount <= kInsertBankSize)
        port.drawBitmapAt(m_coverBitmap.get(), kInsertBankCover, 0);
    UFont labelFont(kSansFont, kInsertLabelSize, UFont::kBold | UFont::kItalic, 0, 1.0f);
    labelFont.setColor(UColor(kInsertWhite));
    for (int32 i = 0; i < kRowCount; ++i) {
        // Each existing slot gets its label, loaded or not. With m_firstSlot 8, row 0 reads
        // \"i9\".
        if (m_firstSlot + i < m_slotCount) {
            port.setFont(labelFont);
            // Appended, not added to a literal: GCC 12 warns of a false overflow in the latter.
            std::string number = "i";
            number += std::to_string(m_firstSlot + i + 1);
            // Widening character by character is enough here, as the text holds only an ASCII
            // letter and digits.
            const std::u16string text(number.begin(), number.end());
            drawPanelText(port, text.c_str(), labelRect(i), kInsertRightAligned);
        }
        const Row& row = m_rows[size_t(i)];
        if (!loaded(i))
            continue;
        const bool onUsable = row.values[kOn] && row.values[kOn]->isEnabled();
        IValue* preset = row.values[kPreset];
        // A preset value of 0 or below shows no text, and neither does a slot whose on value is
        // missing or disabled.
        const bool presetShown = onUsable && preset && preset->isEnabled() && preset->getValue() > 0;
        const std::pair<IValue*, URect> texts[2] { { row.values[kEffectType], nameRect(i) },
            { presetShown ? preset : nullptr, presetNameRect(i) } };
        for (const auto& [value, rect] : texts) {
            // Skips the absent preset and any name outside the area being redrawn, which spares
            // fetching its text.
            if (!value || !update.intersects(rect))
                continue;
            UFont font(kSansFont, kInsertNameSize, UFont::kBold, 0, 1.0f);
            // Grey can occur only for the effect name, since a disabled preset has already been
            // left out above.
            font.setColor(UColor(value->isEnabled() ? kInsertWhite : kInsertGrey));
            port.setFont(font);
            drawPanelTextWrapped(port, valueText(value).c_str(), rect, kInsertLeftAligned);
        }
    }
    return true;
}
