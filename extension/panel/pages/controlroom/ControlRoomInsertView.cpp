/*
 * Shows the insert slots of one control-room channel and lets the user change them through two
 * pop-up lists. Nearly everything passes through bindChannel: it looks up the channels, lets pick
 * choose one, observes that channel's values and enables the rows, meter and knob to match. Host
 * changes come back through update, touches on the view's own controls through notify, and choices
 * in the lists through popupEvent. The observed pointers and m_shownChannel are shared by all
 * these paths, so whatever ends a value must also clear its member. createContent has to run
 * before activate, since binding uses the controls it builds.
 */
#include "extension/panel/pages/controlroom/ControlRoomInsertView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/pages/controlroom/IControlRoomTabOwner.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/popups/PluginMenuBrowser.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/EffectMenus.h"

#include "ui/application/menus/UMenu.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/checkboxes/UCustomRadioButton.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr int32 kInsPush = 0;
constexpr int32 kInsOnOff = 1;
constexpr int32 kInsRowTop = 89;
// Row tops are 89 + 39 * slot, so slot 0 starts at 89 and slot 7 at 362. The row buttons are 34
// high, which leaves 5 between rows.
constexpr int32 kInsRowPitch = 39;
constexpr int32 kInsButtonTop = 50;
constexpr int32 kInsButtonHeight = 32;
// Left edges in kInsButtons are view coordinates; createContent subtracts this value to place the
// buttons inside their group.
constexpr int32 kInsGroupLeft = 51;
constexpr uint8 kInsGainKnob = 7;
// The knob's colour and its second row's orange button.
constexpr uint8 kInsGainKnobColour = 0x12;
constexpr uint8 kInsOrangeRowIcon = 3;
constexpr uint32 kInsGainStyle = 37;
constexpr uint32 kInsWhite = 0xFFFFFFFF;
constexpr uint32 kInsGrey = 0xFFA0A0A0;
constexpr int32 kInsCentred = 0;
constexpr int32 kInsLeftAligned = 1;
constexpr int32 kInsRightAligned = 2;
constexpr float kInsGreyFactor = 0.5f;
constexpr float kInsAlphaFactor = 0.5f;
// These four counts must match the array lengths in Channels, because findChannels uses them as
// loop bounds when it fills the arrays.
constexpr int32 kInsTalkbackCount = 4;
constexpr int32 kInsExternalCount = 6;
constexpr int32 kInsCueCount = 4;
constexpr int32 kInsMonitorCount = 4;

const URect kInsMeterRect = panelBox(709, 128, 76, 218);
const URect kInsPeakRect = panelBox(757, 370, 26, 15);
const Point kInsPluginListOrigin(258, 86);
const Point kInsPresetListOrigin(466, 86);

// One channel button: its picture and its place under either kind of host.
struct InsButton {
    const char8* bitmap;
    int32 left;
    int32 width;
    // Left edge under a host other than the larger one; -1 for a hidden place holder.
    int32 otherLeft;
};

// The index is the Selection value, so the order must not change. With the three extra talkbacks
// left out, each later button moves left by 3 * 57 = 171: the external button goes from 394 to
// 223, the monitors button from 679 to 508.
const InsButton kInsButtons[ControlRoomInsertView::kChannelCount] {
    { "ctrl_main_btn", 51, 57, 51 },
    { "ctrl_phones_btn", 109, 56, 109 },
    { "ctrl_talkback_btn", 166, 56, 166 },
    { "ctrl_talkback2_btn", 223, 56, -1 },
    { "ctrl_talkback3_btn", 280, 56, -1 },
    { "ctrl_talkback4_btn", 337, 56, -1 },
    { "ctrl_external_btn", 394, 56, 223 },
    { "ctrl_cue1_btn", 451, 56, 280 },
    { "ctrl_cue2_btn", 508, 56, 337 },
    { "ctrl_cue3_btn", 565, 56, 394 },
    { "ctrl_cue4_btn", 622, 56, 451 },
    { "ctrl_monitors_btn", 679, 57, 508 },
};

// True for 3, 4 and 5, the talkbacks after the first one and before kExternal.
bool insIsExtraTalkback(int32 index)
{
    return index > ControlRoomInsertView::kFirstTalkback && index < ControlRoomInsertView::kExternal;
}

int32 insRowTop(int32 slot)
{
    return kInsRowTop + kInsRowPitch * slot;
}

} // namespace

// Compares pointers without calling the channel, so it may be asked about a pointer whose object
// the host has already ended. Null is refused first, because missing channels are stored as null
// and would otherwise match.
bool ControlRoomInsertView::Channels::holds(IMixerObject* channel) const
{
    if (!channel)
        return false;
    if (channel == main || channel == phones)
        return true;
    // One bound of 4 serves the three arrays because they have the same length; external has six
    // entries and needs its own loop.
    for (IMixerObject* const* list : { talkback, cue, monitors }) {
        for (int32 index = 0; index < 4; ++index) {
            if (list[index] == channel)
                return true;
        }
    }
    for (IMixerObject* entry : external) {
        if (entry == channel)
            return true;
    }
    return false;
}

// The tests run in ascending order, so each one relies on those before it: index 4 gives
// talkback[2] and index 9 gives cue[2]. Expects an index from 0 to kChannelCount - 1. The result
// is null when the channel is missing.
IMixerObject* ControlRoomInsertView::Channels::ofButton(int32 index) const
{
    if (index == kMain)
        return main;
    if (index == kPhones)
        return phones;
    if (index < kExternal)
        return talkback[index - kFirstTalkback];
    if (index == kExternal)
        return external[0];
    if (index < kMonitors)
        return cue[index - kFirstCue];
    return monitors[0];
}

// The layout name depends on the host product; without a view manager the smaller host's layout is
// taken, as tessly() does too.
ControlRoomInsertView::ControlRoomInsertView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IControlRoomTabOwner* owner, UIntValue* channelSelect)
    : TouchPanelView(viewManager, hostContext, model, displayManager,
        viewManager && viewManager->hostProduct() == IUnitCommunication::kTessly ? "controlroom_insert"
                                                                                 : "controlroom_insert_lumbra")
    , CR_Device(hostContext)
    , m_owner(owner)
    , m_channelSelect(channelSelect)
{
    QM_ASSERT(channelSelect, "the insert tab shares the page's channel selection");
}

ControlRoomInsertView::~ControlRoomInsertView()
{
    // The selection value is shared with the page and may outlive this view, so the target is
    // removed, but only if it is still this view; a target that something else has set since then
    // stays.
    if (m_channelSelect->getTarget() == this)
        m_channelSelect->setTarget(nullptr, 0, false);
    // The meter is null if createContent never ran.
    if (m_meter)
        m_meter->stop();
}

URect ControlRoomInsertView::pluginButtonRect(int32 slot)
{
    return panelBox(54, insRowTop(slot), 204, 34);
}

URect ControlRoomInsertView::presetButtonRect(int32 slot)
{
    return panelBox(262, insRowTop(slot), 204, 34);
}

// Without a view manager the answer is false, which selects the narrower button row.
bool ControlRoomInsertView::tessly() const
{
    return viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
}

void ControlRoomInsertView::createContent()
{
    const bool larger = tessly();
    // The width runs from the group's left edge to the right edge of the last button: 679 + 57 -
    // 51 = 685, or 508 + 57 - 51 = 514 without the extra talkbacks. showChannelButtons repeats
    // these numbers to invalidate the same area.
    const int32 groupWidth = larger ? 685 : 514;
    auto* group = new URadioGroup(
        panelBox(kInsGroupLeft, kInsButtonTop, groupWidth, kInsButtonHeight), nullptr, m_channelSelect.get(), 0, -1);
    for (int32 index = 0; index < kChannelCount; ++index) {
        const InsButton& spec = kInsButtons[index];
        const bool placeHolder = !larger && insIsExtraTalkback(index);
        // A place holder has -1 as its other left edge, so it takes the larger host's position
        // instead; it is hidden, so the overlap with visible buttons does not show.
        const int32 left = larger || placeHolder ? spec.left : spec.otherLeft;
        // Members are placed in the group's coordinates.
        const URect rect = panelBox(left - kInsGroupLeft, 0, spec.width, kInsButtonHeight);
        if (placeHolder) {
            auto* holder = new UCustomRadioButton(rect, nullptr, nullptr);
            holder->hide();
            m_channelButtons[index] = holder;
            group->addSubview(holder);
            continue;
        }
        m_buttonBitmaps[index] = getPanelBitmap(*this, spec.bitmap);
        // The button gets its own copy of the picture, into which showChannelButtons paints the
        // normal or the grey version. Painting into the loaded bitmap itself would destroy the
        // source for the next change. If the bitmap is missing, the button is made without an
        // image.
        if (UBitmap* bitmap = m_buttonBitmaps[index].get()) {
            m_buttonGreyBitmaps[index] = getDesaturatedBitmap(bitmap, kInsGreyFactor, kInsAlphaFactor).get();
            m_buttonImages[index] = adoptRef(new UBitmap(*bitmap));
        }
        auto* button = new UBitmapCheckBox(rect, nullptr, nullptr, m_buttonImages[index].get());
        m_channelButtons[index] = button;
        group->addSubview(button);
    }
    addSubview(group);

    const char8* bitmaps[] { "ch_insert_btn_pulldown", "ch_insert_btn_preset", "ch_insert_btn_on",
        "ch_insert_btn_bypass", "ch_insert_btn_e" };
    // Builds a row switch and adds it to the view. The creation reference goes to the returned
    // pointer, and the additional addRef is the one the view tree holds.
    auto make = [&](const URect& rect, int32 bitmap, int32 style, bool targeted) {
        OPtr<USwitch> control = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmaps[bitmap]), style));
        control->addRef();
        addSubview(control.get());
        // Only push buttons report to notify. The on and bypass switches are tied to host values
        // by bindSwitch instead.
        if (targeted)
            control->getValueObject()->setTarget(this, 0, false);
        return control;
    };
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        const int32 top = insRowTop(slot);
        Row& row = m_rows[slot];
        row.plugin = make(pluginButtonRect(slot), 0, kInsPush, true);
        row.preset = make(presetButtonRect(slot), 1, kInsPush, true);
        row.on = make(panelBox(491, top, 60, 34), 2, kInsOnOff, false);
        row.bypass = make(panelBox(553, top, 60, 34), 3, kInsOnOff, false);
        row.edit = make(panelBox(615, top, 60, 34), 4, kInsPush, true);
        // Nothing can be touched until enableRow finds values for the slot.
        for (USwitch* control : { row.plugin.get(), row.preset.get(), row.on.get(), row.bypass.get(), row.edit.get() })
            control->setValueEnabled(false);
    }

    m_meter = adoptRef(new LevelMeter(hostContext(), this, kInsMeterRect, LevelMeter::kVertical));
    m_pluginList = adoptRef(new ListBoxPopupScroll(this, kInsPluginListOrigin));
    // The browser works on the plug-in list, so the list has to exist first.
    m_pluginBrowser = std::make_unique<PluginMenuBrowser>(*m_pluginList);
    m_presetList = adoptRef(new ListBoxPopupSingle(this, kInsPresetListOrigin));

    OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(directory.get(), model(), displayManager(), 1));
    pane->setLedColor(kInsGainKnob, kInsGainKnobColour);
    pane->setFirstText(kInsGainKnob, "Input Gain");
    LabelPane::Slot& knob = pane->slotData(kInsGainKnob);
    knob.secondIcon = getPanelBitmap(*this, "label_icon_phase");
    knob.secondColor = kInsOrangeRowIcon;
    // As with the switches, this reference is for the view tree; the local pointer gives up its
    // own at the end of the method.
    pane->addRef();
    addSubview(pane.get());
    setLabelPane(pane.get());

    // Kept for applyPlugin, which hands it to replaceEffect.
    m_mixerNode = JLU::findHostMixerObject(hostContext(), "Mixer");
    // From here on, changes of the selection arrive in notify, which ignores them while the tab is
    // inactive.
    m_channelSelect->setTarget(this, 0, false);
}

// Looks everything up afresh on each call and keeps nothing, so the result can be used to test
// whether a remembered channel still exists. Channels that are not found stay null, and without a
// control room the whole table is empty.
ControlRoomInsertView::Channels ControlRoomInsertView::findChannels() const
{
    Channels found;
    IMixerObject* room = controlRoom();
    if (!room)
        return found;
    found.main = findMixerChannel(room, "ControlRoomChannel");
    found.phones = findMixerChannel(room, "HeadphoneChannel");
    for (int32 n = 0; n < kInsTalkbackCount; ++n)
        found.talkback[n] = findNthMixerChannel(room, "TalkbackChannel", n);
    for (int32 n = 0; n < kInsExternalCount; ++n)
        found.external[n] = findNthMixerChannel(room, "ExternalReturnChannel", n);
    for (int32 n = 0; n < kInsCueCount; ++n)
        found.cue[n] = findNthMixerChannel(room, "StudioChannel", n);
    for (int32 n = 0; n < kInsMonitorCount; ++n)
        found.monitors[n] = findNthMixerChannel(room, "SpeakerOutChannel", n);
    return found;
}

// Enables the buttons whose channel exists and repaints their images. An empty table therefore
// disables and greys the whole row, which is how deactivate and the loss of the control room use
// it.
void ControlRoomInsertView::showChannelButtons(const Channels& channels)
{
    const bool larger = tessly();
    for (int32 index = 0; index < kChannelCount; ++index) {
        const bool exists = channels.ofButton(index) != nullptr;
        // Under the smaller host the hidden place holders keep the state they were created with,
        // even if their channel exists.
        if (larger || !insIsExtraTalkback(index))
            m_channelButtons[index]->setValueEnabled(exists);
        UBitmap* image = m_buttonImages[index].get();
        UBitmap* picture = exists ? m_buttonBitmaps[index].get() : m_buttonGreyBitmaps[index].get();
        // No image or no picture means the button bitmap was not available, or the button is a
        // place holder.
        if (!image || !picture)
            continue;
        const Rect whole(0, 0, image->getWidth(), image->getHeight());
        UOffscreen device(image);
        // The image still holds the previous picture, which would show through wherever the new
        // one is not opaque.
        device.clearRect(whole);
        device.drawBitmap(picture, whole, whole, 0);
    }
    const int32 groupWidth = larger ? 685 : 514;
    // The images are changed in place, without the buttons being told, so the area is invalidated
    // here.
    invalidateArea(panelBox(kInsGroupLeft, kInsButtonTop, groupWidth, kInsButtonHeight));
}

// Turns a selection into a channel, for example 4 into talkback[2] and 8 into cue[1]. If that
// yields nothing, the main channel is taken and the shared selection is moved to it. The result is
// null only when main is missing too, and the selection is then left alone.
IMixerObject* ControlRoomInsertView::pick(const Channels& channels, int32 selection)
{
    IMixerObject* picked = nullptr;
    if (selection == kMain) {
        picked = channels.main;
    } else if (selection == kPhones) {
        picked = channels.phones;
    } else if (selection >= kFirstTalkback && selection < kExternal) {
        picked = channels.talkback[selection - kFirstTalkback];
    } else if (selection == kExternal) {
        // Without the select value the first return is used. The value comes from the host, so it
        // is checked against the array size before indexing; out of range counts as a missing
        // channel. The monitor outputs below work the same way.
        const int32 r = m_returnSelect ? m_returnSelect->getValue() : 0;
        picked = r >= 0 && r < kInsExternalCount ? channels.external[r] : nullptr;
    } else if (selection >= kFirstCue && selection < kMonitors) {
        picked = channels.cue[selection - kFirstCue];
    } else if (selection == kMonitors) {
        const int32 o = m_outputSelect ? m_outputSelect->getValue() : 0;
        picked = o >= 0 && o < kInsMonitorCount ? channels.monitors[o] : nullptr;
    }
    if (!picked && channels.main) {
        // Notifies, so the radio buttons follow. This comes back into notify while bindChannel is
        // still running, where m_rebinding stops a second pass.
        if (m_channelSelect->getValue() != kMain)
            m_channelSelect->setValueNotify(kMain, true);
        picked = channels.main;
    }
    return picked;
}

// Handles the channel's own values; m_returnSelect and m_outputSelect belong to the room, and
// deactivate and update clear those themselves. Calling it with nothing bound is harmless, since
// null members are skipped.
void ControlRoomInsertView::dropBinding(bool gone)
{
    // Takes the pointer by reference so that the member itself becomes null.
    auto drop = [&](IValue*& value) {
        if (!value)
            return;
        if (gone)
            forgetObserved(value);
        else
            unobserve(value);
        value = nullptr;
    };
    drop(m_peak);
    for (Row& row : m_rows) {
        for (IValue*& value : row.values)
            drop(value);
        bindValue(row.on.get(), nullptr);
        bindValue(row.bypass.get(), nullptr);
        for (USwitch* control : { row.plugin.get(), row.preset.get(), row.on.get(), row.bypass.get(), row.edit.get() })
            control->setValueEnabled(false);
    }
    m_slotCount = 0;
    m_meter->clear();
    if (LabelPane* pane = labelPane()) {
        pane->clearValue(kInsGainKnob);
        pane->clearSecondValue(kInsGainKnob);
    }
    m_shownChannel = nullptr;
}

// An effect type of 0 or less, or none at all, counts as an empty slot.
bool ControlRoomInsertView::loaded(int32 slot) const
{
    IValue* effectType = m_rows[slot].values[kEffectType];
    return effectType && effectType->getValue() > 0;
}

void ControlRoomInsertView::bindSwitch(USwitch* control, IValue* value, bool slotLoaded)
{
    bindValue(control, value);
    // A binding dropped from the control leaves the list too; the slot still watches it.
    observe(value);
    control->setValueEnabled(value && value->isEnabled() && slotLoaded);
}

// Sets the row's controls from its values. The plug-in button does not need a loaded slot, so an
// empty slot with an enabled effect type offers its plug-in list while on, bypass and edit stay
// disabled. The preset button needs both the on and the preset value to be enabled.
void ControlRoomInsertView::enableRow(int32 slot)
{
    Row& row = m_rows[slot];
    IValue* effectType = row.values[kEffectType];
    IValue* preset = row.values[kPreset];
    IValue* on = row.values[kOn];
    const bool slotLoaded = loaded(slot);
    row.plugin->setValueEnabled(effectType && effectType->isEnabled());
    row.preset->setValueEnabled(on && preset && on->isEnabled() && preset->isEnabled());
    bindSwitch(row.on.get(), on, slotLoaded);
    bindSwitch(row.bypass.get(), row.values[kBypass], slotLoaded);
    row.edit->setValueEnabled(slotLoaded);
}

// Looks the slot up on each use instead of keeping it, so a changed insert chain is not answered
// with an old object. Null when no channel is shown, the channel has no inserts, or it has fewer
// slots.
IMixerObject* ControlRoomInsertView::slotObject(int32 slot) const
{
    IMixerObject* inserts = m_shownChannel ? JLU::findInsertsChild(m_shownChannel) : nullptr;
    return inserts && slot < inserts->countChildren() ? inserts->getChild(slot) : nullptr;
}

// Sets or clears each half of the knob on its own, so a channel with gain but no phase, such as a
// talkback, does not keep the phase of the channel shown before.
void ControlRoomInsertView::setKnob(IValue* gain, IValue* phase)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    if (gain)
        pane->setValue(kInsGainKnob, gain, kInsGainStyle);
    else
        pane->clearValue(kInsGainKnob);
    if (phase)
        pane->setSecondValue(kInsGainKnob, phase, false);
    else
        pane->clearSecondValue(kInsGainKnob);
}

void ControlRoomInsertView::releaseMenus()
{
    m_pluginBrowser->release();
    m_presetMenu = nullptr;
}

// With animate set, only open lists are told to close. Without it both are, whatever their state,
// so that deactivate leaves neither in the middle of a slide.
void ControlRoomInsertView::closeLists(bool animate)
{
    if (!animate || m_pluginList->isOpen())
        m_pluginList->buttonReleased(animate);
    if (!animate || m_presetList->isOpen())
        m_presetList->buttonReleased(animate);
    releaseMenus();
}

// Rebinds the tab to the selected channel. The order matters: values of a vanished channel are
// dropped first, the room's select values are fetched before pick reads them, and all new values
// are collected before the old ones are swapped out.
void ControlRoomInsertView::bindChannel()
{
    if (m_rebinding)
        return;
    m_rebinding = true;
    const Channels channels = findChannels();
    // Must come before the swapObserved calls below, so that they find null members instead of
    // pointers into a removed channel. With no shown channel there is nothing to forget, and this
    // only resets the controls.
    if (!channels.holds(m_shownChannel))
        dropBinding(m_shownChannel != nullptr);
    showChannelButtons(channels);
    IMixerObject* room = controlRoom();
    swapObserved(m_returnSelect, room ? room->findValue("returnSelect") : nullptr);
    swapObserved(m_outputSelect, room ? room->findValue("outputSelect") : nullptr);
    IMixerObject* channel = pick(channels, m_channelSelect->getValue());
    // Read after pick, which may have changed it. If selection 3 has no talkback, pick writes 0,
    // and the filter below then correctly sets no input gain for the main channel.
    const int32 selection = m_channelSelect->getValue();

    IValue* gain = nullptr;
    IValue* phase = nullptr;
    IValue* found[kSlotCount][kSlotValueCount] = {};
    int32 count = 0;
    for (int32 index = 0; channel && index < channel->countChildren(); ++index) {
        IMixerObject* child = channel->getChild(index);
        const char8* name = child ? child->getObjectName() : nullptr;
        if (!name)
            continue;
        const std::string childName(name);
        if (childName == "InputFilter") {
            // Gain applies to selections 2 to 6 and 11, phase only to 6 and 11. For the others
            // both stay null, and setKnob clears the knob.
            const bool external = selection == kExternal || selection == kMonitors;
            if ((selection >= kFirstTalkback && selection < kFirstCue) || external)
                gain = child->findValue("inputGain");
            if (external)
                phase = child->findValue("inputPhase");
        } else if (childName == "Inserts") {
            count = 0;
            // Bounded by the rows as well as the children, so slots beyond the eighth are not
            // shown.
            for (int32 slot = 0; slot < kSlotCount && slot < child->countChildren(); ++slot) {
                IMixerObject* insert = child->getChild(slot);
                if (!insert)
                    continue;
                ++count;
                const char8* names[kSlotValueCount] { "effectType", "preset", "on", "bypass" };
                for (int32 kind = 0; kind < kSlotValueCount; ++kind)
                    found[slot][kind] = insert->findValue(names[kind]);
            }
        }
    }
    IMixerObject* meterChild = channel ? JLU::findChildByName(channel, "meter") : nullptr;
    OPtr<IMeterSource> source = adoptRef(meterChild ? queryInterfaceOf<IMeterSource>(meterChild) : nullptr);

    swapObserved(m_peak, channel ? channel->findValue("peak") : nullptr);
    // Rows without a matching slot receive null here, which releases what the previous channel had
    // there.
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        for (int32 kind = 0; kind < kSlotValueCount; ++kind)
            swapObserved(m_rows[slot].values[kind], found[slot][kind]);
    }
    m_shownChannel = channel;
    m_slotCount = count;
    for (int32 slot = 0; slot < kSlotCount; ++slot)
        enableRow(slot);
    if (source)
        m_meter->setChannel(source.get(), false);
    else
        m_meter->clearChannels(false);
    setKnob(gain, phase);
    // An open list may have been built for a channel that is no longer shown.
    closeLists(true);
    m_rebinding = false;
}

// Repeated calls do nothing. The lists are added to the view manager rather than to this view, and
// each gets one reference for its new parent, which deactivate gives back.
void ControlRoomInsertView::activate()
{
    if (isActive())
        return;
    TouchPanelView::activate();
    bindChannel();
    m_meter->start();
    if (ViewManager* manager = viewManager()) {
        for (UView* popup : { static_cast<UView*>(m_pluginList.get()), static_cast<UView*>(m_presetList.get()) }) {
            // A list that already has a parent is not added a second time, nor given another
            // reference.
            if (!popup->getParent()) {
                popup->addRef();
                manager->addSubview(popup);
            }
        }
    }
    // Lets update hear when the room's channels change or the room ends.
    observe(controlRoom());
}

void ControlRoomInsertView::deactivate()
{
    if (!isActive())
        return;
    if (controlRoom())
        unobserve(controlRoom());
    if (ViewManager* manager = viewManager()) {
        for (UView* popup : { static_cast<UView*>(m_pluginList.get()), static_cast<UView*>(m_presetList.get()) }) {
            // Releases the reference from activate, and only if the list really was removed from
            // this manager.
            if (popup->getParent() == manager && manager->removeSubview(popup))
                popup->release();
        }
    }
    // The lists have left the view manager, so they close without their slide.
    closeLists(false);
    // Must be worked out before dropBinding clears m_shownChannel. It decides whether the values
    // may still be called to stop observing them or can only be forgotten. It is also true when no
    // channel was shown, hence the additional test in the dropBinding call.
    const bool gone = !findChannels().holds(m_shownChannel);
    for (IValue** held : { &m_returnSelect, &m_outputSelect }) {
        if (*held)
            unobserve(*held);
        *held = nullptr;
    }
    dropBinding(m_shownChannel && gone);
    if (gone)
        m_meter->clear();
    else
        m_meter->clearChannels(false);
    m_meter->stop();
    TouchPanelView::deactivate();
    // The empty table greys the buttons until the next activate binds a channel.
    showChannelButtons(Channels());
}

void ControlRoomInsertView::closePopups()
{
    closeLists(true);
}

// Expects a non-null value, because null would match the first empty entry. slot and kind are
// meaningful only when the result is true; after a failed search they are past the end.
bool ControlRoomInsertView::findSlotValue(IValue* value, int32& slot, int32& kind) const
{
    for (slot = 0; slot < kSlotCount; ++slot) {
        for (kind = 0; kind < kSlotValueCount; ++kind) {
            if (m_rows[slot].values[kind] == value)
                return true;
        }
    }
    return false;
}

// Clears the one member that points to an ended value and disables what depended on it. The rest
// of the binding stays as it is.
void ControlRoomInsertView::slotValueGone(IValue* value)
{
    if (value == m_peak) {
        forgetObserved(value);
        m_peak = nullptr;
        m_meter->clear();
        return;
    }
    // The shown channel stays; the next bindChannel looks the select value up again.
    for (IValue** held : { &m_returnSelect, &m_outputSelect }) {
        if (*held == value) {
            forgetObserved(value);
            *held = nullptr;
            return;
        }
    }
    int32 slot = 0;
    int32 kind = 0;
    if (!findSlotValue(value, slot, kind))
        return;
    Row& row = m_rows[slot];
    forgetObserved(value);
    row.values[kind] = nullptr;
    switch (kind) {
    case kEffectType:
        row.plugin->setValueEnabled(false);
        break;
    // The preset button goes too, because enableRow requires the on value for it.
    case kOn:
        row.on->setValueEnabled(false);
        row.preset->setValueEnabled(false);
        break;
    case kPreset:
        row.preset->setValueEnabled(false);
        break;
    // Reached only for kBypass.
    default:
        row.bypass->setValueEnabled(false);
        break;
    }
}

void ControlRoomInsertView::slotValueChanged(IValue* value)
{
    // Another return or output means another channel may be shown, so the whole tab is bound
    // again.
    if (value == m_returnSelect || value == m_outputSelect) {
        bindChannel();
        invalidateArea(URect());
        return;
    }
    if (value == m_peak) {
        invalidateArea(kInsPeakRect);
        return;
    }
    int32 slot = 0;
    int32 kind = 0;
    if (!findSlotValue(value, slot, kind))
        return;
    const int32 top = insRowTop(slot);
    if (kind == kEffectType) {
        // Another plug-in brings its own preset, on and bypass.
        IMixerObject* insert = slotObject(slot);
        Row& row = m_rows[slot];
        swapObserved(row.values[kPreset], insert ? insert->findValue("preset") : nullptr);
        swapObserved(row.values[kOn], insert ? insert->findValue("on") : nullptr);
        swapObserved(row.values[kBypass], insert ? insert->findValue("bypass") : nullptr);
        enableRow(slot);
        // Must match the name rectangle in drawRowTexts. For slot 2 the row top is 89 + 2 * 39 =
        // 167, so the area starts at 168.
        invalidateArea(panelBox(57, top + 1, 177, 32));
        // The open list shows presets of the plug-in that was just replaced.
        if (m_presetListSlot == slot && m_presetList->isOpen()) {
            m_presetList->buttonReleased(true);
            m_presetMenu = nullptr;
        }
        return;
    }
    if (kind == kPreset) {
        invalidateArea(panelBox(265, top + 1, 177, 32));
        return;
    }
    // Reached for on and bypass, whose enabled state decides the switches and, for on, the preset
    // button as well.
    enableRow(slot);
}

// Sorts host messages into those about the control room, which affect the whole binding, and those
// about a single observed value. Anything that is neither is ignored.
void ControlRoomInsertView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // Pointers are dropped at the first warning. If the second message follows for a slot value,
    // findSlotValue no longer finds it and nothing happens.
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    if (changed == controlRoom()) {
        if (message == IDependent::kChanged) {
            bindChannel();
        } else if (message == IDependent::kDestroyed) {
            // The channel values go with their room, so they are all forgotten without a further
            // call, and the buttons are greyed from an empty table.
            forgetObserved(changed);
            for (IValue** held : { &m_returnSelect, &m_outputSelect }) {
                if (*held)
                    forgetObserved(*held);
                *held = nullptr;
            }
            dropBinding(true);
            forgetControlRoom();
            showChannelButtons(Channels());
        }
        invalidateArea(URect());
        return;
    }
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    if (message == IDependent::kDestroyed)
        slotValueGone(value.get());
    else if (message == IDependent::kChanged)
        slotValueChanged(value.get());
}

void ControlRoomInsertView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message != IDependent::kChanged || !sender)
        return;
    if (sender == m_channelSelect.get()) {
        // An inactive tab can skip the change, because activate reads the selection itself.
        if (isActive()) {
            bindChannel();
            invalidateArea(URect());
        }
        return;
    }
    // The push buttons act on their release.
    if (!sender->isTypeOf("UValue", true) || static_cast<UValue*>(sender)->getValue() != 0)
        return;
    // The sender is a switch's value object, so the slot is found by comparing it with those of
    // each row.
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        const Row& row = m_rows[slot];
        if (sender == row.plugin->getValueObject()) {
            openPluginList(slot);
            return;
        }
        if (sender == row.preset->getValueObject()) {
            openPresetList(slot);
            return;
        }
        if (sender == row.edit->getValueObject()) {
            // The slot is set before the tab changes, so the plug-in tab finds the right one when
            // it is selected.
            m_owner->setInsertSlot(slot);
            m_owner->selectTab(IControlRoomTabOwner::kInsertPlugInTab);
            return;
        }
    }
}

// Opens the model's effect menu beside the slot's button. Does nothing without a shown channel, a
// model or a menu. The current effect type is handed over as the selected entry, or -1 if the slot
// has none.
void ControlRoomInsertView::openPluginList(int32 slot)
{
    if (!m_shownChannel || !model())
        return;
    IPtr<UMenu> menu;
    if (!model()->insertEffectMenu(m_shownChannel, menu) || !menu)
        return;
    IValue* effectType = m_rows[slot].values[kEffectType];
    // Remembered because the choice arrives later through popupEvent, which names the list but not
    // the slot.
    m_pluginListSlot = slot;
    m_pluginBrowser->open(menu, effectType ? effectType->getValue() : -1, pluginButtonRect(slot));
}

void ControlRoomInsertView::pluginChosen()
{
    int32 tag = 0;
    // Any result other than kChosen leaves the list and its menu in use; tag is read only after a
    // choice.
    if (m_pluginBrowser->touched(tag) != PluginMenuBrowser::kChosen)
        return;
    applyPlugin(tag);
    m_pluginBrowser->release();
}

void ControlRoomInsertView::applyPlugin(int32 tag)
{
    // Fetched now rather than when the list opened, since the value may have gone in the meantime.
    // The list closes either way.
    IValue* effectType = m_rows[m_pluginListSlot].values[kEffectType];
    if (effectType)
        replaceEffect(m_mixerNode.get(), *effectType, tag);
    m_pluginList->buttonReleased(true);
}

// Builds the slot's preset menu and shows it as a flat list. Row n of the list is item n of the
// flattened menu, and presetChosen relies on this to turn a row back into a tag, so no row may be
// skipped or reordered.
void ControlRoomInsertView::openPresetList(int32 slot)
{
    if (!m_shownChannel)
        return;
    IMixerObject* insert = slotObject(slot);
    IPtr<UMenu> menu;
    if (!insert || !buildValueMenu(insert, menu, "soundshelfPresetSyncronous", false) || !menu)
        return;
    // Every top-level folder holds a flat list.
    menu->flattenSubMenus(1);
    // Kept until the choice, which needs the items' tags.
    m_presetMenu = menu;
    IValue* preset = m_rows[slot].values[kPreset];
    const int32 current = preset ? preset->getValue() : -1;
    std::vector<String> rows;
    int32 currentRow = -1;
    for (int32 index = 0; index < menu->countItems(); ++index) {
        UMenuItem* item = menu->getItem(index);
        rows.emplace_back(item->getTitle());
        // The first item with the current tag wins: with tags 4, 7, 7 and a current preset of 7,
        // row 1 is selected.
        if (currentRow < 0 && item->getTag() == current)
            currentRow = index;
    }
    m_presetListSlot = slot;
    m_presetList->setItems(rows);
    if (currentRow >= 0)
        m_presetList->select(currentRow);
    m_presetList->setPopupRect(presetButtonRect(slot));
    m_presetList->buttonPressed();
}

// Looks the slot and the item up again and applies the preset only if both still exist. A negative
// row means no choice; the list closes and the menu is dropped in every case.
void ControlRoomInsertView::presetChosen()
{
    IMixerObject* insert = m_shownChannel ? slotObject(m_presetListSlot) : nullptr;
    const int32 row = m_presetList->chosen();
    UMenuItem* item = m_presetMenu && row >= 0 ? m_presetMenu->getItem(row) : nullptr;
    if (insert && item)
        setSoundshelfPresetSync(insert, item->getTag());
    m_presetList->buttonReleased(true);
    m_presetMenu = nullptr;
}

void ControlRoomInsertView::popupEvent(UView* popup)
{
    if (popup == m_pluginList.get())
        pluginChosen();
    else if (popup == m_presetList.get())
        presetChosen();
}

// Draws the slot numbers and the plug-in and preset names. Numbers appear only for rows below
// m_slotCount, as "i1" for slot 0 up to "i8".
void ControlRoomInsertView::drawRowTexts(const URect& update)
{
    UDrawPort port(this);
    UFont numberFont(kSansFont, 12, UFont::kBold | UFont::kItalic, 0, 1.0f);
    numberFont.setColor(UColor(kInsWhite));
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        const int32 top = insRowTop(slot);
        if (slot < m_slotCount) {
            port.setFont(numberFont);
            const std::string number = std::string("i").append(std::to_string(slot + 1));
            // Copying char by char is enough here, because the text holds only ASCII characters.
            const std::u16string text(number.begin(), number.end());
            drawPanelText(port, text.c_str(), panelBox(24, top + 1, 20, 32), kInsRightAligned);
        }
        IValue* effectType = m_rows[slot].values[kEffectType];
        const URect nameRects[2] { panelBox(57, top + 1, 177, 32), panelBox(265, top + 1, 177, 32) };
        IValue* shown[2] { effectType, m_rows[slot].values[kPreset] };
        for (int32 column = 0; column < 2; ++column) {
            IValue* value = shown[column];
            // Values of 0 or less have no name to show, and names outside the update area are
            // skipped to save the text work.
            if (!value || value->getValue() <= 0 || !update.intersects(nameRects[column]))
                continue;
            UFont font(kSansFont, 14, UFont::kBold, 0, 1.0f);
            font.setColor(UColor(value->isEnabled() ? kInsWhite : kInsGrey));
            port.setFont(font);
            drawPanelTextWrapped(port, valueText(value).c_str(), nameRects[column], kInsLeftAligned);
        }
    }
}

// The base view is drawn first so that the names, the meter and the peak lie on top of it.
bool ControlRoomInsertView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    drawRowTexts(update);
    UDrawPort port(this);
    if (update.intersects(kInsMeterRect))
        m_meter->draw(port, 0);
    // This is the rectangle slotValueChanged invalidates for a new peak, so such an update redraws
    // the text without the meter, whose area ends above it at 128 + 218 = 346.
    if (m_peak && update.intersects(kInsPeakRect)) {
        UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kInsWhite));
        port.setFont(font);
        drawPanelText(port, valueText(m_peak).c_str(), kInsPeakRect, kInsCentred);
    }
    return true;
}
