/*
 * Builds and runs the control room page: number fields, switches, knob slots, level meters and
 * fader markers for a control-room channel and a headphone channel, plus the solo/AFL/PFL listen
 * choice. createContent makes the controls once and looks up the shared mixer values; activate
 * then calls refresh, which binds the controls to whatever channels exist at that moment, and
 * deactivate undoes the binding. Host changes come in through update and go on to valueChanged,
 * while notify handles the page's own listen controls and handleMessage the setup's messages. The
 * per-side map m_values ties these together: bindChannelValue fills it, sideOfValue traces a
 * changed value back to its side, and bindEditFields takes the field colours from it.
 */
#include "extension/panel/pages/controlroom/ControlRoomMainView.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <cmath>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Switch kinds: 1 toggles, 3 sets off; 0x100 acts on touch-down.
constexpr int32 kCrToggleOnTouch = 0x101;
constexpr int32 kCrOffOnTouch = 3;

constexpr uint32 kCrTitleColour = 0xFFC8C8C8;
constexpr uint32 kCrSplOffColour = 0xFFB4B4B4;
constexpr uint32 kCrGreyFieldColour = 0xFFA0A0A0;
constexpr uint32 kCrWhite = 0xFFFFFFFF;
constexpr uint32 kCrBlack = 0xFF000000;
constexpr int32 kCrFieldLength = 6;
// Knob styles: a plain value, a pan from the centre.
constexpr uint32 kCrPlainStyle = 1;
constexpr uint32 kCrPanStyle = LabelPane::kBarFromCentre;
// Knob modes sent with a slot (a level knob, a pan knob) and the button backgrounds of its
// rows (green for the level lamp, red for the pan lamp, orange for the SPL switch).
constexpr uint8 kCrLevelKnobFlag = 5;
constexpr uint8 kCrPanKnobFlag = 0;
constexpr uint8 kCrGreenRowIcon = 1;
constexpr uint8 kCrRedRowIcon = 0;
constexpr uint8 kCrOrangeRowIcon = 3;
constexpr int32 kCrCentred = 0;
constexpr int32 kCrLeftAligned = 1;

// The position of a name here is its index into m_values, so the order has to match the
// enumerators, such as kClick and kPeak, that valueChanged switches on.
const char8* const kCrValueNames[] { "volumeMerger", "inputMergerSelected", "clickVolume", "clickPan", "click", "volume",
    "peak" };
// Index 0 is the control room and index 1 the headphones. The two-row tables for meters, marker
// lanes and edit fields are laid out in the same order and are indexed with the same side number.
const char8* const kCrSideChannel[] { "ControlRoomChannel", "HeadphoneChannel" };

const URect kCrMeterRects[] { panelBox(510, 106, 176, 218), panelBox(214, 202, 76, 122) };
// A lane begins where its meter ends (510 + 176 = 686, 214 + 76 = 290) and reaches 4 units beyond
// the meter at top and bottom, so moving a meter means moving its lane too.
const URect kCrMarkerLanes[] { panelBox(686, 102, 5, 226), panelBox(290, 198, 5, 130) };
// Covers the three listen buttons: 40 high at a spacing of 42 gives 2 * 42 + 40 = 124.
const URect kCrListenButtonsArea = panelBox(717, 79, 58, 124);
const URect kCrPhonesTitle = panelBox(26, 53, 172, 15);
const URect kCrControlRoomTitle = panelBox(323, 53, 120, 15);
const URect kCrSoloTitle = panelBox(700, 53, 93, 15);
const URect kCrUnitLabel = panelBox(614, 348, 28, 15);
const URect kCrSplLabel = panelBox(614, 367, 40, 16);
// Spans the dB label, the SPL label and the control room's peak text, so a touch on one of them
// flips the SPL switch. The right edge, 614 + 70 = 684, is that of the peak text at 658 + 26.
const URect kCrSplTouchArea = panelBox(614, 348, 70, 35);
const URect kCrListenDimRect = panelBox(718, 368, 56, 22);

// Listen-position values of the mixer: AFL 1, PFL 0.
constexpr int32 kCrListenPosAfl = 1;
constexpr int32 kCrListenPosPfl = 0;

} // namespace

ControlRoomMainView::ControlRoomMainView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "controlroom_main")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
{
}

// Receivers are also removed in deactivate; repeating it here covers a page that is destroyed
// while still active.
ControlRoomMainView::~ControlRoomMainView()
{
    // The setup's messages must not reach a page that is gone.
    setdBSPLReceiver(directory(), false, this);
    setSoloListenReceiver(directory(), false, this);
    // A message already queued for this object would otherwise be delivered after its memory is
    // released.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
    // The meters are made in createContent, so they are still null if the page is destroyed before
    // that has run.
    for (OPtr<LevelMeter>& meter : m_meters) {
        if (meter)
            meter->stop();
    }
}

// Single source for the place of a number field or peak text. Layout, touch testing and repainting
// all ask here, so a box moved in this table moves for the three of them together.
URect ControlRoomMainView::editRect(int32 kind, int32 side)
{
    // Rows are sides and columns are kinds: listen level, click level, click pan, level, peak
    // text.
    static const URect rects[2][5] {
        { panelBox(421, 345, 56, 22), panelBox(322, 345, 56, 22), panelBox(322, 368, 56, 22), panelBox(516, 348, 88, 36),
            panelBox(658, 348, 26, 15) },
        { panelBox(124, 345, 56, 22), panelBox(25, 345, 56, 22), panelBox(25, 368, 56, 22), panelBox(221, 364, 62, 21),
            panelBox(263, 348, 26, 15) },
    };
    // Relies on kListenLevel being the lowest kind and kPeakText the highest. A kind or side out
    // of range gets an empty rectangle instead of a read past the table.
    if (kind < kListenLevel || kind > kPeakText || side < 0 || side > 1)
        return URect(0, 0, 0, 0);
    return rects[side][kind];
}

// Looked up afresh on each call and not cached, so callers notice when a channel appears or goes.
// The side is not range-checked and must be 0 or 1.
IMixerObject* ControlRoomMainView::channel(int32 side)
{
    return findMixerChannel(controlRoom(), kCrSideChannel[side]);
}

// Gives null when the channel is missing, so one test at the caller covers both a missing channel
// and a missing value.
IValue* ControlRoomMainView::channelValue(int32 side, const char8* name)
{
    IMixerObject* found = channel(side);
    return found ? found->findValue(name) : nullptr;
}

// Makes a switch that is owned twice: by the view tree and by the pointer returned to the caller.
OPtr<USwitch> ControlRoomMainView::makeSwitch(const URect& rect, const char8* bitmap, int32 style)
{
    OPtr<USwitch> control = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), style));
    // The first reference belongs to the returned pointer and this second one to the parent view.
    // Without it both would release the same reference.
    control->addRef();
    addSubview(control.get());
    return control;
}

// Writes a host value as one complete edit. Null is ignored, so callers can pass looked-up values
// such as m_listenPos without testing them.
void ControlRoomMainView::setHostValue(IValue* value, int32 integer)
{
    if (!value)
        return;
    // The guard lives until the function returns, so the notifying write below falls inside its
    // edit.
    UValueEditGuard bracket(*value);
    value->setValueNotify(integer, true);
}

bool ControlRoomMainView::soundLevelOn()
{
    return getdBSPLEnabled(directory()) != 0;
}

// Makes the controls without tying them to a channel: fields and switches start with no host
// value, and refresh supplies them later.
void ControlRoomMainView::createContent()
{
    m_marker = getPanelBitmap(*this, "triangle_index");
    UFont fontA(kSansFont, 18, UFont::kBold, 0, 1.0f);
    fontA.setColor(UColor(kCrWhite));
    UFont fontB(kSansFont, 24, UFont::kBold, 0, 1.0f);
    fontB.setColor(UColor(kCrWhite));
    for (int32 side = 0; side < 2; ++side) {
        // Stops at kLevel because the peak text, the kind after it, has no field; drawValueText
        // paints it.
        for (int32 kind = kListenLevel; kind <= kLevel; ++kind) {
            NumKeyEdit* edit = nullptr;
            // Only the control room's level can also be read as a sound level, so it alone gets
            // the volume variant of the field and the larger font.
            if (side == kControlRoomSide && kind == kLevel) {
                auto* volume = new VolumeNumKeyEdit(editRect(kind, side), nullptr, updateHandler(), kCrFieldLength, fontB,
                    0, u'.', UColor(kCrWhite), UColor(kCrBlack));
                volume->setHostContext(directory());
                edit = volume;
            } else {
                edit = new NumKeyEdit(editRect(kind, side), nullptr, updateHandler(), kCrFieldLength, fontA, 0, u'.',
                    UColor(kCrWhite), UColor(kCrBlack));
            }
            addNumEdit(edit);
            addSubview(edit);
            // A plain pointer is enough, since the field was handed to the view tree, which keeps
            // it for as long as the page exists.
            m_fields[side][kind] = edit;
        }
    }
    m_listenDimField = new NumKeyEdit(
        kCrListenDimRect, nullptr, updateHandler(), kCrFieldLength, fontA, 0, u'.', UColor(kCrWhite), UColor(kCrBlack));
    addNumEdit(m_listenDimField);
    addSubview(m_listenDimField);

    // These shared values are looked up once, here. Any of them can stay null, and the later uses
    // allow for that.
    if (IMixerObject* room = controlRoom()) {
        m_disableControlRoom = room->findValue("disableControlRoom");
        m_listenDim = room->findValue("listenDim");
        m_outputSelect = room->findValue("outputSelect");
    }
    if (IMixerObject* mixer = mixerObject()) {
        m_listenPos = mixer->findValue("listenPos");
        m_soloDisplay = mixer->findValue("soloDisplay");
        m_listenDisplay = mixer->findValue("listenDisplay");
    }

    struct SwitchSpec {
        URect rect;
        const char8* bitmap;
    };
    // The order must follow the switch enumerators below kListenActiveSwitch: click, listen enable
    // and on for the phones, the same three for the control room, then reference and dim. The
    // index alone decides which value refresh binds to a switch.
    const SwitchSpec specs[] {
        { panelBox(23, 311, 60, 34), "button_cr_clk" },
        { panelBox(122, 311, 60, 34), "button_cr_le" },
        { panelBox(23, 76, 60, 34), "button_cr_phones" },
        { panelBox(320, 311, 60, 34), "button_cr_clk" },
        { panelBox(419, 311, 60, 34), "button_cr_le" },
        { panelBox(320, 76, 60, 34), "button_cr_monitor" },
        { panelBox(319, 246, 58, 34), "button_cr_ref" },
        { panelBox(319, 170, 58, 34), "button_cr_dim" },
    };
    for (int32 index = 0; index < kListenActiveSwitch; ++index)
        m_switches[index] = makeSwitch(specs[index].rect, specs[index].bitmap, kCrToggleOnTouch);

    // The page's own value behind the radio group. It merges two settings into one choice: the
    // setup's solo-listen flag (off means kSolo) and the mixer's listenPos, which tells AFL from
    // PFL.
    m_listenPosition = adoptRef(new UIntValue(kSolo, kPfl));
    m_listenGroup = new URadioGroup(panelBox(718, 77, 58, 125), nullptr, m_listenPosition.get(), 0, -1);
    const char8* listenBitmaps[] { "button_cr_solo", "button_cr_afl", "button_cr_pfl" };
    // In the group's coordinates the buttons sit at x = 717 - 718 = -1 and at y = 2, 44 and 86 for
    // positions 0, 1 and 2.
    for (int32 position = kSolo; position <= kPfl; ++position) {
        // Members are placed in the group's coordinates.
        const URect rect = panelBox(717 - 718, 79 + 42 * position - 77, 58, 40);
        m_listenButtons[position] = new UBitmapCheckBox(rect, nullptr, nullptr, getPanelBitmap(*this, listenBitmaps[position]));
        m_listenGroup->addSubview(m_listenButtons[position]);
    }
    addSubview(m_listenGroup);

    // At this point either display lights the lamp. Later updateListenActive looks only at the
    // display that belongs to the chosen position.
    const bool anyListen = (m_soloDisplay && m_soloDisplay->getValue() != 0)
        || (m_listenDisplay && m_listenDisplay->getValue() != 0);
    m_switches[kListenActiveSwitch] = makeSwitch(panelBox(716, 246, 58, 34), "button_cr_listenactive", kCrOffOnTouch);
    m_listenActive = makeOwnValue(anyListen ? 1 : 0);

    // Mode 0 puts the click level on the click knobs and mode 1 the click pan. The two selected
    // values are the lamps for that mode and must start in step with it, here 0 with 1 and 0.
    m_clickKnobMode = makeOwnValue(0);
    m_clickLevelSelected = makeOwnValue(1);
    m_clickPanSelected = makeOwnValue(0);
    // Observing the three values is what brings their changes through update to valueChanged,
    // where they are kept consistent.
    observe(m_clickKnobMode.get());
    observe(m_clickLevelSelected.get());
    observe(m_clickPanSelected.get());
    m_splSwitch = makeOwnValue(0);

    const OPtr<LabelPane> pane = adoptRef(new LabelPane(directory(), model(), displayManager(), 1));
    addSubview(pane.get());
    // This reference is for the parent view. The local pointer gives up its own at the end of the
    // function.
    pane->addRef();
    setLabelPane(pane.get());
    // Slots 0 and 3 are the click knobs of the phones and the control room. Their two extra rows
    // are the level and pan lamps that switch what the knob controls.
    for (uint8 slot : { uint8(0), uint8(3) }) {
        LabelPane::Slot& data = pane->slotData(slot);
        data.secondIcon = getPanelBitmap(*this, "label_icon_level");
        data.secondColor = kCrGreenRowIcon;
        data.thirdIcon = getPanelBitmap(*this, "label_icon_pan");
        data.thirdColor = kCrRedRowIcon;
    }
    pane->setFirstText(1, "Listen Level");
    pane->setFirstText(4, "Listen Level");
    pane->setFirstText(2, "Level");
    pane->setFirstText(5, "Level");
    pane->setFirstText(6, "SPL");
    pane->slotData(6).secondIcon = getPanelBitmap(*this, "label_icon_on");
    pane->slotData(6).secondColor = kCrOrangeRowIcon;
    pane->setFirstText(7, "Listen Dim");
    // These slots keep one knob mode for good. Slots 0 and 3 are left out because bindClickSlot
    // sets theirs on each change between level and pan, and slot 6 carries a switch and no knob
    // value.
    for (uint8 slot : { 1, 2, 4, 5, 7 })
        pane->setLedColor(slot, kCrLevelKnobFlag);

    for (int32 side = 0; side < 2; ++side)
        m_meters[side] = adoptRef(new LevelMeter(hostContext(), this, kCrMeterRects[side], LevelMeter::kVertical));
}

// Rebinds the page to the channels that exist now. It runs on activation and again when the
// control room object or its disableControlRoom value changes or goes away, so it must cope with
// controls that are already bound as well as with missing channels.
void ControlRoomMainView::refresh()
{
    IValue* watched[] { m_outputSelect.get(), m_listenDim.get(), m_listenPos.get(), m_soloDisplay.get(),
        m_listenDisplay.get(), m_splSwitch.get() };
    // The control-room channel decides for the shared values and the listen buttons: without it
    // they are unobserved and hidden, even if the phones channel is there.
    const bool roomPresent = channel(kControlRoomSide) != nullptr;
    for (IValue* value : watched) {
        if (!value)
            continue;
        if (roomPresent)
            observe(value);
        else
            unobserve(value);
    }
    // The old name value may have gone with its channel, so it is dropped before the lookup; the
    // new channel can hold a different object.
    if (m_phonesName) {
        forgetObserved(m_phonesName);
        m_phonesName = nullptr;
    }
    if ((m_phonesName = channelValue(kPhonesSide, "name")))
        observe(m_phonesName);

    bindChannelValue(kPhonesSide, "click", m_switches[kPhonesClick].get());
    bindChannelValue(kPhonesSide, "inputMergerSelected", m_switches[kPhonesListenEnable].get());
    bindChannelValue(kPhonesSide, "mute", m_switches[kPhonesOn].get());
    bindMeter(kPhonesSide);
    // Must come after the bindChannelValue calls for this side: they fill m_values, from which the
    // field colours are read.
    bindEditFields(kPhonesSide);
    bindControlRoomControls();
    updateKnobLabels();
    for (UBitmapCheckBox* button : m_listenButtons) {
        if (roomPresent) {
            if (!button->isValueEnabled())
                button->setValueEnabled(true);
            button->show();
        } else {
            button->setValueEnabled(false);
            button->hide();
        }
    }
    if (roomPresent)
        syncListenPosition();
}

// Binds one switch and, as a second job, collects the channel's values listed in kCrValueNames
// into m_values and observes them. With no channel the switch is disabled and the side's collected
// values are dropped.
void ControlRoomMainView::bindChannelValue(int32 side, const char8* name, USwitch* control)
{
    IMixerObject* found = channel(side);
    if (!found) {
        bindValue(control, nullptr);
        control->setValueEnabled(false);
        for (int32 value = 0; value < kValueNameCount; ++value)
            dropChannelValue(side, value);
        return;
    }
    IValue* value = found->findValue(name);
    bindValue(control, value);
    // A switch coming back from the disabled state still holds its old position, so the host's
    // current value is copied in. An enabled switch is left alone.
    if (value && !control->isValueEnabled()) {
        control->setValueEnabled(true);
        control->getValueObject()->setValue(value->getValue());
    }
    // This runs for each switch of a side, but an entry already present is skipped, so a value is
    // observed once per entry. A value not found this time is tried again on the next call.
    for (int32 listed = 0; listed < kValueNameCount; ++listed) {
        if (m_values[listed].count(side))
            continue;
        if (IValue* channelValue = found->findValue(kCrValueNames[listed])) {
            m_values[listed].emplace(side, channelValue);
            observe(channelValue);
        }
    }
}

// The part of the switch binding that needs no side: nothing is added to m_values. It serves the
// page's own listen-active value and, through bindControlRoomValue, values of the control room
// object.
void ControlRoomMainView::bindOwnValue(USwitch* control, IValue* value)
{
    bindValue(control, value);
    if (value && !control->isValueEnabled()) {
        control->setValueEnabled(true);
        control->getValueObject()->setValue(value->getValue());
    }
}

// The value belongs to the control room object, yet the switch is usable only while the
// control-room channel exists, so the channel is tested first.
void ControlRoomMainView::bindControlRoomValue(const char8* name, USwitch* control)
{
    if (!channel(kControlRoomSide)) {
        bindValue(control, nullptr);
        control->setValueEnabled(false);
        return;
    }
    bindOwnValue(control, controlRoom() ? controlRoom()->findValue(name) : nullptr);
}

void ControlRoomMainView::bindControlRoomControls()
{
    bindChannelValue(kControlRoomSide, "click", m_switches[kControlRoomClick].get());
    bindChannelValue(kControlRoomSide, "inputMergerSelected", m_switches[kControlRoomListenEnable].get());
    bindChannelValue(kControlRoomSide, "mute", m_switches[kControlRoomOn].get());
    bindControlRoomValue("applyRefVolume", m_switches[kReference].get());
    bindControlRoomValue("enableAlertDim", m_switches[kDim].get());
    USwitch* listenSwitch = m_switches[kListenActiveSwitch].get();
    const bool roomPresent = channel(kControlRoomSide) != nullptr;
    if (roomPresent) {
        bindOwnValue(listenSwitch, m_listenActive.get());
    } else {
        bindValue(listenSwitch, nullptr);
        listenSwitch->setValueEnabled(false);
    }
    bindMeter(kControlRoomSide);
    bindEditFields(kControlRoomSide);
    if (roomPresent) {
        // After deactivate the value has no target. Syncing before the page becomes the target
        // keeps this first write from reaching notify and being taken for a user's choice.
        syncListenPosition();
        m_listenPosition->setTarget(this, 0, false);
    } else {
        m_listenPosition->setTarget(nullptr, 0, false);
    }
}

void ControlRoomMainView::setFieldColour(NumKeyEdit* edit, bool grey)
{
    edit->setColorA(UColor(grey ? kCrGreyFieldColour : kCrWhite));
}

// Points a side's fields at the channel's values and greys those whose source is switched off. It
// is also called on its own from valueChanged, when only the colours need to follow.
void ControlRoomMainView::bindEditFields(int32 side)
{
    IMixerObject* found = channel(side);
    if (found) {
        // Ordered like the field kinds from kListenLevel to kLevel, since the loop uses the kind
        // as index.
        const char8* names[] { "volumeMerger", "clickVolume", "clickPan", "volume" };
        for (int32 kind = kListenLevel; kind <= kLevel; ++kind) {
            IValue* value = found->findValue(names[kind]);
            // A field that already shows this value is not set again, so a mere colour update does
            // not disturb it.
            if (m_fields[side][kind]->getValue() != value)
                m_fields[side][kind]->setValue(value);
        }
        // Only an entry that exists and reads 0 counts as off; a missing one leaves the field
        // white. With click at 0, both the click level and the click pan turn grey.
        auto listedOff = [&](int32 name) {
            auto entry = m_values[name].find(side);
            return entry != m_values[name].end() && entry->second->getValue() == 0;
        };
        setFieldColour(m_fields[side][kListenLevel], listedOff(kInputMergerSelected));
        setFieldColour(m_fields[side][kClickLevel], listedOff(kClick));
        setFieldColour(m_fields[side][kClickPan], listedOff(kClick));
    } else {
        for (int32 kind = kListenLevel; kind <= kLevel; ++kind)
            clearEditField(side, kind);
    }
    // The listen dim has no side of its own and goes with the control room's fields.
    if (side == kControlRoomSide)
        m_listenDimField->setValue(found ? m_listenDim.get() : nullptr);
}

// Empties a field in one of two ways. With the channel still there the value is detached normally;
// with the channel gone its value may be gone too, so the field only forgets it.
void ControlRoomMainView::clearEditField(int32 side, int32 kind)
{
    NumKeyEdit* edit = m_fields[side][kind];
    if (!edit->getValue())
        return;
    if (channel(side))
        edit->setValue(nullptr);
    else
        edit->forgetValue();
}

// Ends the observing of one collected value and removes its entry, so that a later
// bindChannelValue looks it up again. As in clearEditField, a missing channel means the value is
// forgotten rather than unobserved.
void ControlRoomMainView::dropChannelValue(int32 side, int32 name)
{
    auto entry = m_values[name].find(side);
    if (entry == m_values[name].end())
        return;
    if (channel(side))
        unobserve(entry->second);
    else
        forgetObserved(entry->second);
    m_values[name].erase(entry);
}

// Compares pointers only and never reads the value, so it also works for a value that is being
// destroyed. Returns -1 when the value is not collected under this name.
int32 ControlRoomMainView::sideOfValue(IValue* value, int32 name) const
{
    for (int32 side = 0; side < 2; ++side) {
        auto entry = m_values[name].find(side);
        if (entry != m_values[name].end() && entry->second == value)
            return side;
    }
    return -1;
}

// Connects a side's meter to the channel's meter source, and does nothing when the source is the
// same as last time.
void ControlRoomMainView::bindMeter(int32 side)
{
    IMixerObject* found = channel(side);
    IMixerObject* child = found ? JLU::findChildByName(found, "meter") : nullptr;
    OPtr<IMeterSource> source = adoptRef(child ? queryInterfaceOf<IMeterSource>(child) : nullptr);
    auto entry = m_meterSources.find(side);
    // An absent source is stored as a null entry, so a second call that again finds no source also
    // returns here.
    if (entry != m_meterSources.end() && entry->second == source.get())
        return;
    if (entry != m_meterSources.end()) {
        m_meters[side]->forgetChannels();
        m_meterSources.erase(entry);
    }
    // The map holds a plain pointer without a reference. It serves only for the comparison above
    // and for the null test in draw.
    m_meterSources.emplace(side, source.get());
    m_meters[side]->setChannel(source.get(), false);
}

void ControlRoomMainView::bindPlainSlot(uint8 slot, IValue* value, uint32 style)
{
    if (value)
        labelPane()->setValue(slot, value, style);
    else
        labelPane()->clearValue(slot);
}

// Fills a click knob with either the click level or the click pan of a side, along with the two
// lamps that choose between them.
void ControlRoomMainView::bindClickSlot(uint8 slot, int32 side, bool level)
{
    LabelPane* pane = labelPane();
    IValue* clickVolume = channelValue(side, "clickVolume");
    IValue* clickPan = channelValue(side, "clickPan");
    IValue* shown = level ? clickVolume : clickPan;
    if (shown) {
        pane->setFirstText(slot, level ? "Click Level" : "Click Pan");
        pane->setLedColor(slot, level ? kCrLevelKnobFlag : kCrPanKnobFlag);
        pane->setValue(slot, shown, level ? kCrPlainStyle : kCrPanStyle);
    } else {
        pane->clearValue(slot);
    }
    // The lamps go only when both values are missing. If just the pan exists while level is
    // chosen, the knob is empty but the lamps remain, so the pan can still be selected.
    if (!clickVolume && !clickPan) {
        pane->clearSecondValue(slot);
        pane->clearThirdValue(slot);
        return;
    }
    pane->setSecondValue(slot, m_clickLevelSelected.get(), true);
    pane->setThirdValue(slot, m_clickPanSelected.get(), true);
}

// Brings the eight knob slots in line with the present channels and click mode: 0 to 2 for the
// phones, 3 to 5 for the control room, 6 for SPL and 7 for the listen dim.
void ControlRoomMainView::updateKnobLabels()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    bindClickSlot(0, kPhonesSide, m_clickLevelSelected->getValue() != 0);
    bindPlainSlot(1, channelValue(kPhonesSide, "volumeMerger"), kCrPlainStyle);
    bindPlainSlot(2, channelValue(kPhonesSide, "volume"), kCrPlainStyle);
    // Tests the mode where slot 0 tests the level lamp. Both give the same answer as long as
    // valueChanged keeps lamp and mode in step, so the two click knobs change over together.
    bindClickSlot(3, kControlRoomSide, m_clickKnobMode->getValue() == 0);
    bindPlainSlot(4, channelValue(kControlRoomSide, "volumeMerger"), kCrPlainStyle);
    if (IValue* volume = channelValue(kControlRoomSide, "volume")) {
        // This slot also shows a second text, the volume as a sound level, which is why
        // updateSplText follows.
        pane->setValue(5, volume, LabelPane::kShowSecondText | kCrPlainStyle);
        observe(volume);
        updateSplText();
    } else {
        pane->clearValue(5);
    }
    if (channel(kControlRoomSide)) {
        pane->setSecondValue(6, m_splSwitch.get(), false);
        observe(m_splSwitch.get());
    } else {
        pane->clearSecondValue(6);
        unobserve(m_splSwitch.get());
    }
    bindPlainSlot(7, m_listenDim.get(), kCrPlainStyle);
}

// The sound-level text is worked out from the volume's text and the setup, so nothing refreshes it
// by itself: update calls this for a volume change and handleMessage for a changed setting.
void ControlRoomMainView::updateSplText()
{
    IValue* volume = channelValue(kControlRoomSide, "volume");
    if (!labelPane() || !volume)
        return;
    labelPane()->setSecondText(5, String(VolumeNumKeyEdit::soundLevelText(directory(), valueText(volume)).c_str()));
}

// Reads the choice back from the host. With solo listen off the position is kSolo whatever
// listenPos holds; with it on, a listenPos of 1 gives kAfl and 0 gives kPfl. Without a listenPos
// the position stays as it was.
void ControlRoomMainView::syncListenPosition()
{
    if (!getSoloListen(directory())) {
        m_listenPosition->setValue(kSolo);
        return;
    }
    if (!m_listenPos)
        return;
    m_listenPosition->setValue(m_listenPos->getValue() != 0 ? kAfl : kPfl);
}

void ControlRoomMainView::updateListenActive()
{
    const int32 position = m_listenPosition->getValue();
    const bool solo = m_soloDisplay && m_soloDisplay->getValue() != 0;
    const bool listen = m_listenDisplay && m_listenDisplay->getValue() != 0;
    // Only the display matching the position counts. At kSolo with soloDisplay 0 and listenDisplay
    // 1 the result is 0; at kAfl with the same displays it is 1.
    const int32 active = (position == kSolo && solo) || (position != kSolo && listen) ? 1 : 0;
    if (m_listenActive->getValue() != active)
        m_listenActive->setValueNotify(active, true);
}

// Ends the kind of listening that the current position stands for and leaves the other kind
// untouched. The display value is then written to 0 if it still reads otherwise.
void ControlRoomMainView::cancelListen()
{
    constexpr int32 kSoloFlag = 1;
    constexpr int32 kListenFlag = 2;
    const bool solo = m_listenPosition->getValue() == kSolo;
    clearSoloListen(solo ? kSoloFlag : kListenFlag);
    if (solo && m_soloDisplay && m_soloDisplay->getValue() != 0)
        setHostValue(m_soloDisplay.get(), 0);
    if (!solo && m_listenDisplay && m_listenDisplay->getValue() != 0)
        setHostValue(m_listenDisplay.get(), 0);
}

// Carries a newly chosen position to the host, the reverse of syncListenPosition.
void ControlRoomMainView::listenPositionChosen()
{
    switch (m_listenPosition->getValue()) {
    case kAfl:
        // listenPos is written before solo listen is switched on, because the handler for the
        // SoloListen message reads both back; in the other order it could still find the old
        // position.
        setHostValue(m_listenPos.get(), kCrListenPosAfl);
        setSoloListen(directory(), true);
        break;
    case kPfl:
        setHostValue(m_listenPos.get(), kCrListenPosPfl);
        setSoloListen(directory(), true);
        break;
    default:
        // Solo leaves listenPos as it is, so the mixer keeps its last AFL or PFL setting.
        setSoloListen(directory(), false);
        break;
    }
    updateListenActive();
    invalidateArea(kCrListenButtonsArea);
}

// Handles the page's own controls; changes of observed values arrive in update instead.
void ControlRoomMainView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message != IDependent::kChanged)
        return;
    if (sender == m_listenPosition.get()) {
        listenPositionChosen();
        return;
    }
    // The switch acts only when going off: a value of 0 cancels the listening, while a change to 1
    // needs no action.
    if (sender == m_switches[kListenActiveSwitch]->getValueObject() && m_listenActive->getValue() == 0)
        cancelListen();
}

void ControlRoomMainView::activate()
{
    if (isActive())
        return;
    // The lamps are set from the mode before refresh, since updateKnobLabels reads the level lamp
    // to decide what slot 0 shows.
    m_clickLevelSelected->setValueNotify(m_clickKnobMode->getValue() == 0 ? 1 : 0, true);
    m_clickPanSelected->setValueNotify(m_clickKnobMode->getValue() == 1 ? 1 : 0, true);
    refresh();
    observe(controlRoom());
    setSoloListenReceiver(directory(), true, this);
    setdBSPLReceiver(directory(), true, this);
    for (int32 side = 0; side < 2; ++side) {
        m_meters[side]->start();
        // refresh has already bound the meters, so this returns early unless the source has
        // changed since.
        bindMeter(side);
    }
    TouchPanelView::activate();
}

// Lets go of what refresh and activate attached, so that an inactive page holds no bound channel
// values. The controls themselves stay and are bound again by the next activation.
void ControlRoomMainView::deactivate()
{
    if (!isActive())
        return;
    TouchPanelView::deactivate();
    setdBSPLReceiver(directory(), false, this);
    setSoloListenReceiver(directory(), false, this);
    for (OPtr<USwitch>& control : m_switches)
        bindValue(control.get(), nullptr);
    for (int32 side = 0; side < 2; ++side) {
        for (int32 name = 0; name < kValueNameCount; ++name)
            dropChannelValue(side, name);
        m_meterSources.erase(side);
        m_meters[side]->clearChannels(false);
        m_meters[side]->stop();
        for (int32 kind = kListenLevel; kind <= kLevel; ++kind)
            clearEditField(side, kind);
    }
    if (LabelPane* pane = labelPane()) {
        // Slot 6 is missing from this list because it has no knob value, only the switch cleared
        // below as its second value.
        for (uint8 slot : { 0, 1, 2, 3, 4, 5, 7 })
            pane->clearValue(slot);
        pane->clearSecondValue(6);
    }
    // The same six values that refresh observes; a value added there has to be added here too.
    IValue* watched[] { m_splSwitch.get(), m_listenDim.get(), m_listenPos.get(), m_soloDisplay.get(),
        m_listenDisplay.get(), m_outputSelect.get() };
    for (IValue* value : watched) {
        if (value)
            unobserve(value);
    }
    if (controlRoom())
        unobserve(controlRoom());
    for (UBitmapCheckBox* button : m_listenButtons) {
        button->setValueEnabled(false);
        button->hide();
    }
    // With no target, later changes of the position no longer reach notify and so are not written
    // to the host.
    m_listenPosition->setTarget(nullptr, 0, false);
    if (m_phonesName) {
        unobserve(m_phonesName);
        m_phonesName = nullptr;
    }
}

// Sorts a notice by its sender: the control room itself, the output selection, the phones name, or
// some other value, which goes to valueChanged.
void ControlRoomMainView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    // Both destruction notices take the same path, so the references are already dropped at the
    // earlier one.
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    const bool roomChanged = changed && (changed == controlRoom() || changed == m_disableControlRoom.get());
    if (message == IDependent::kChanged) {
        if (roomChanged) {
            refresh();
            invalidateArea(URect());
        } else if (changed && changed == m_outputSelect.get()) {
            // Another output can mean another meter source for the control room, so the meter is
            // looked up again.
            bindMeter(kControlRoomSide);
            invalidateArea(kCrMeterRects[kControlRoomSide]);
        } else if (changed && changed == m_phonesName) {
            invalidateArea(URect());
        } else {
            OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
            if (value && labelPane() && value.get() == channelValue(kControlRoomSide, "volume"))
                updateSplText();
            valueChanged(value.get(), IDependent::kChanged);
        }
        return;
    }
    if (message != IDependent::kDestroyed)
        return;
    if (changed && changed == m_phonesName) {
        // Cleared so that draw falls back to the fixed title instead of reading a value that is
        // going away.
        m_phonesName = nullptr;
        return;
    }
    if (roomChanged) {
        refresh();
        return;
    }
    OPtr<IValue> value = adoptRef(changed ? queryInterfaceOf<IValue>(changed) : nullptr);
    valueChanged(value.get(), IDependent::kDestroyed);
}

// Reacts to one observed value, tried in turn as click mode, click lamp, collected channel value,
// SPL switch and listen value. The first four return as soon as they match.
void ControlRoomMainView::valueChanged(IValue* value, int32 message)
{
    if (!value)
        return;
    if (value == m_clickKnobMode.get()) {
        if (message == IDependent::kChanged) {
            const int32 mode = m_clickKnobMode->getValue();
            m_clickLevelSelected->setValueNotify(mode == 0 ? 1 : 0, true);
            m_clickPanSelected->setValueNotify(mode == 1 ? 1 : 0, true);
        }
        return;
    }
    // The two lamps behave like a radio pair. Switching pan on sets mode 1, and the notice of that
    // mode turns level off; the notice for level then finds mode 1, not 0, and leaves it off.
    if (value == m_clickLevelSelected.get() || value == m_clickPanSelected.get()) {
        if (message != IDependent::kChanged)
            return;
        const bool level = value == m_clickLevelSelected.get();
        const int32 mode = level ? 0 : 1;
        if (value->getValue() != 0)
            m_clickKnobMode->setValueNotify(mode, true);
        else if (m_clickKnobMode->getValue() == mode)
            value->setValueNotify(1, true);
        updateKnobLabels();
        return;
    }
    for (int32 name = 0; name < kValueNameCount; ++name) {
        const int32 side = sideOfValue(value, name);
        if (side < 0)
            continue;
        if (message == IDependent::kDestroyed) {
            // The entry goes first, because bindEditFields below reads the map and would otherwise
            // use the dying value. With the entry missing, the fields turn white again.
            m_values[name].erase(side);
            forgetObserved(value);
            if (name == kInputMergerSelected || name == kClick)
                bindEditFields(side);
            return;
        }
        // Most values need only the area that shows them repainted. The default case is the two
        // on/off values, kInputMergerSelected and kClick, which change the field colours.
        switch (name) {
        case kVolumeMerger:
            invalidateArea(editRect(kListenLevel, side));
            break;
        case kClickVolume:
            invalidateArea(editRect(kClickLevel, side));
            break;
        case kClickPanValue:
            invalidateArea(editRect(kClickPan, side));
            break;
        case kPeak:
            invalidateArea(editRect(kPeakText, side));
            break;
        case kVolume:
            invalidateArea(kCrMarkerLanes[side]);
            break;
        default:
            bindEditFields(side);
            break;
        }
        return;
    }
    if (value == m_splSwitch.get()) {
        // Only a change of the switch writes: the replayed notice of an activation does not.
        if (message == IDependent::kChanged && m_splSwitch->getValue() != m_splWritten) {
            m_splWritten = m_splSwitch->getValue();
            setdBSPLEnabled(directory(), uint8(m_splWritten));
            invalidateArea(kCrSplLabel);
        } else if (message != IDependent::kChanged) {
            forgetObserved(value);
        }
        return;
    }
    if (message == IDependent::kDestroyed)
        forgetObserved(value);
    // A change between AFL and PFL matters only while solo listen is on. At kSolo it is ignored,
    // so the host cannot move the page out of solo this way.
    if (m_listenPos && value == m_listenPos.get() && message == IDependent::kChanged && m_listenPosition->getValue() != kSolo)
        m_listenPosition->setValue(m_listenPos->getValue() != 0 ? kAfl : kPfl);
    if ((m_soloDisplay && value == m_soloDisplay.get()) || (m_listenDisplay && value == m_listenDisplay.get()))
        updateListenActive();
}

// Takes the setup's messages for which activate registered this page. SoloListen reads the
// position again before the lamp, because the lamp depends on the position.
int32 ControlRoomMainView::handleMessage(FMessage& message)
{
    if (message.isMessage("SoloListen")) {
        syncListenPosition();
        updateListenActive();
    } else if (message.isMessage("dBSPL")) {
        invalidateArea(editRect(kPeakText, kControlRoomSide));
        updateSplText();
    } else {
        TouchPanelView::handleMessage(message);
    }
    return 0;
}

// Finds the number field under the touch, or flips the SPL switch, and reports the touch as
// handled in either case.
bool ControlRoomMainView::onMouseDown(UPoint& p)
{
    NumKeyEdit* candidate = nullptr;
    if (kCrListenDimRect.pointInside(p)) {
        candidate = m_listenDimField;
    } else if (kCrSplTouchArea.pointInside(p)) {
        m_splSwitch->setValueNotify(m_splSwitch->getValue() != 0 ? 0 : 1, true);
    } else {
        for (int32 side = 0; side < 2 && !candidate; ++side) {
            // The search ends at the first hit. The peak text is not among the kinds tested, as it
            // cannot be edited.
            for (int32 kind = kListenLevel; kind <= kLevel && !candidate; ++kind) {
                if (editRect(kind, side).pointInside(p))
                    candidate = m_fields[side][kind];
            }
        }
    }
    if (focusTouchedField(candidate))
        return true;
    // The call names UView directly, so a version in TouchPanelView is not run.
    UView::onMouseDown(p);
    return true;
}

void ControlRoomMainView::drawVolumeMarker(int32 side)
{
    IValue* volume = channelValue(side, "volume");
    if (!volume || !m_marker)
        return;
    const URect& lane = kCrMarkerLanes[side];
    UDrawPort port(this);
    port.setClipRect(lane);
    const double position = volume->getNormalized();
    const int32 height = m_marker->getHeight();
    // The marker's top travels the lane height less the marker's own height, with full volume at
    // the top. In a lane from 102 to 328 with a marker 10 high, 1.0 gives 102, 0.5 gives 102 + 108
    // = 210 and 0.0 gives 318. Adding 0.5 rounds to the nearest unit.
    const int32 y = lane.top + int32((1.0 - position) * double(lane.bottom - lane.top - height) + 0.5);
    port.drawBitmapAt(m_marker.get(), Point(lane.left, y), 0);
}

void ControlRoomMainView::drawValueText(int32 side, const char8* name)
{
    IValue* value = channelValue(side, name);
    if (!value)
        return;
    UDrawPort port(this);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kCrWhite));
    port.setFont(font);
    // Whatever name is passed, the text goes into the side's peak box; draw passes "peak".
    drawPanelText(port, valueText(value).c_str(), editRect(kPeakText, side), kCrCentred);
}

void ControlRoomMainView::drawSplLabel()
{
    UDrawPort port(this);
    UFont font(kSansFont, 16, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(soundLevelOn() ? kCrWhite : kCrSplOffColour));
    port.setFont(font);
    drawPanelText(port, u"SPL", kCrSplLabel, kCrCentred);
}

bool ControlRoomMainView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    {
        // The block ends this port before the meters and markers below open their own on the same
        // view.
        UDrawPort port(this);
        UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kCrTitleColour));
        port.setFont(font);
        if (kCrPhonesTitle.intersects(update)) {
            const std::u16string title = m_phonesName ? valueText(m_phonesName) : u"Phones";
            drawPanelText(port, title.c_str(), kCrPhonesTitle, kCrLeftAligned);
        }
        if (kCrControlRoomTitle.intersects(update))
            drawPanelText(port, u"Control Room", kCrControlRoomTitle, kCrLeftAligned);
        if (kCrSoloTitle.intersects(update))
            drawPanelText(port, u"Solo", kCrSoloTitle, kCrCentred);
    }
    for (int32 side = 0; side < 2; ++side) {
        auto source = m_meterSources.find(side);
        // A meter is drawn only when its area is being repainted and a source is connected; a null
        // entry left by bindMeter is skipped.
        if (kCrMeterRects[side].intersects(update) && source != m_meterSources.end() && source->second) {
            UDrawPort port(this);
            m_meters[side]->draw(port, 0);
        }
        drawVolumeMarker(side);
        drawValueText(side, "peak");
    }
    // The dB and SPL labels appear only while there is a control-room channel for them to
    // describe.
    if (channel(kControlRoomSide)) {
        UDrawPort port(this);
        UFont font(kSansFont, 16, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kCrWhite));
        port.setFont(font);
        drawPanelText(port, u"dB", kCrUnitLabel, kCrCentred);
        drawSplLabel();
    }
    return true;
}
