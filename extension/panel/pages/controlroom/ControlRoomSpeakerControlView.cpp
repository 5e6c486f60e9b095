/*
 * Builds the touch page that shows and controls the control room's speakers: solo buttons, preset
 * and output selection, bass management, and the level meter with its marker, peak and volume
 * texts. Activation looks up host values in the control room, binds them to the controls through
 * refreshAll and observes the room, so a later change to it refreshes the page. Other observed
 * values come in through update, which repaints just the area concerned or swaps the speaker
 * icons. Bass management has no host value to bind, so an idle check polls the racks and a click
 * goes back to them through notify. Deactivation undoes the bindings and observations.
 */
#include "extension/panel/pages/controlroom/ControlRoomSpeakerControlView.h"

#include "extension/device/ISpeakerOutputRacks.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/model/SpeakerArrangementNames.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/controlroom/VolumeNumKeyEdit.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/text/Utf8Text.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMeterSource.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMeterSource;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kRoomChannelText = "ControlRoomChannel";
constexpr const char8* kSpeakerOutText = "SpeakerOutChannel";
// The number is one-based, while the arrays here are zero-based: index 0 reads
// blendshiftor:presetName1.
constexpr const char8* kPresetNameFormat = "blendshiftor:presetName%d";

// Switch kinds: 1 toggles; 0x100 acts on touch-down.
constexpr int32 kSpkToggleOnTouch = 0x101;
constexpr int32 kSpkToggle = 1;
// The eighth knob's style (a value with the second text), its slot flag, and no flag.
constexpr uint32 kSpkLevelStyle = LabelPane::kShowSecondText | 1;
constexpr uint8 kSpkLevelFlag = 5;
constexpr uint8 kSpkNoFlag = 255;
constexpr uint32 kSpkWhite = 0xFFFFFFFF;
constexpr int32 kSpkCentred = 0;
constexpr int32 kSpkLeftAligned = 1;
constexpr int32 kSpkNameSize = 16;
constexpr int32 kSpkPeakSize = 12;
constexpr int32 kSpkVolumeSize = 18;
constexpr int32 kSpkSelectPitch = 42;

// One speaker button: where it sits, which icon pair it uses, the room value it solos, and the
// arrangement bits that make it visible. One matching bit is enough, so the front center shows for
// bit 2 or bit 19.
struct SpeakerRow {
    Rect box; // left, top, width, height
    const char8* icon;
    const char8* value;
    uint64 bits;
};

// The shift is done in 64 bits because the table uses bit 32, which would overflow a plain int.
constexpr uint64 bit(int32 n)
{
    return uint64(1) << n;
}

// In the order of ControlRoomSpeakerControlView::Speaker.
constexpr SpeakerRow kSpeakerRows[ControlRoomSpeakerControlView::kSpeakerCount] = {
    { { 434, 77, 35, 35 }, "fl", "speakersolo:speaker:front:left", bit(0) },
    { { 524, 77, 48, 26 }, "fc", "speakersolo:speaker:front:center", bit(2) | bit(19) },
    { { 627, 77, 35, 35 }, "fr", "speakersolo:speaker:front:right", bit(1) },
    { { 434, 270, 35, 35 }, "rl", "speakersolo:speaker:rear:left", bit(4) },
    { { 524, 279, 48, 26 }, "rc", "speakersolo:speaker:rear:center", bit(8) },
    { { 627, 270, 35, 35 }, "rr", "speakersolo:speaker:rear:right", bit(5) },
    { { 434, 167, 26, 37 }, "ml", "speakersolo:speaker:side:left", bit(9) | bit(31) },
    { { 636, 167, 26, 37 }, "mr", "speakersolo:speaker:side:right", bit(10) | bit(32) },
    { { 487, 167, 26, 37 }, "ml", "speakersolo:speaker:top:side:left", bit(24) },
    { { 583, 167, 26, 37 }, "mr", "speakersolo:speaker:top:side:right", bit(25) },
    { { 470, 77, 48, 26 }, "fc", "speakersolo:speaker:front:midleft", bit(6) },
    { { 578, 77, 48, 26 }, "fc", "speakersolo:speaker:front:midright", bit(7) },
    { { 531, 174, 34, 34 }, "lfe", "speakersolo:speaker:subbass", bit(3) },
};

// The row's index also selects the matching entry in m_soloGroups and m_soloValues, so the table
// order ties button, bitmap and value together.
struct SoloGroupRow {
    Rect box;
    const char8* bitmap;
    const char8* value;
};

constexpr SoloGroupRow kSoloGroupRows[ControlRoomSpeakerControlView::kSoloGroupCount] = {
    { { 459, 317, 60, 34 }, "button_cr_lr", "speakersolo:solo:LR" },
    { { 519, 317, 60, 34 }, "button_cr_front", "speakersolo:solo:front" },
    { { 579, 317, 60, 34 }, "button_cr_rear", "speakersolo:solo:rear" },
    { { 459, 358, 60, 34 }, "button_cr_ch_center", "speakersolo:solo-to-center" },
    { { 519, 358, 60, 34 }, "button_cr_ch_front", "speakersolo:rear-to-front" },
};

// The right and bottom fields of these boxes hold a width and a height, not edges. Pass them
// through spkBox before using them as a rectangle.
constexpr Rect kSpkBassBox { 323, 358, 60, 34 };
constexpr Rect kSpkPresetBox { 28, 88, 58, 40 };
constexpr Rect kSpkOutputBox { 227, 88, 58, 40 };
constexpr Rect kSpkPresetNameBox { 92, 88, 86, 40 };
constexpr Rect kSpkOutputNameBox { 291, 88, 86, 40 };
// Three pitches of 42 plus one box of 40 give 166, the height of four stacked select buttons.
constexpr int32 kSpkGroupHeight = 166;

// Moves the box down by k rows: for a box with top 88, k = 2 gives 88 + 2 * 42 = 172. The default
// k of 0 serves the boxes that stand alone.
URect spkBox(const Rect& box, int32 k = 0)
{
    return panelBox(box.left, box.top + kSpkSelectPitch * k, box.right, box.bottom);
}

const URect kSpkMeterRect = panelBox(709, 106, 76, 218);
const URect kSpkMarkerColumn = panelBox(785, 102, 5, 226);
const URect kSpkPeakRect = panelBox(758, 348, 26, 15);
const URect kSpkVolumeRect = panelBox(716, 364, 62, 21);

} // namespace

ControlRoomSpeakerControlView::ControlRoomSpeakerControlView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, ISpeakerOutputRacks* racks)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "controlroom_speakercontrol")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_store(queryHostService<IHostValueStore>(hostContext))
    , m_racks(racks)
{
}

// Signs off from the dBSPL notices here as well, since the page may be destroyed without a
// deactivate before it, and cancels pending messages so that none reaches a deleted object. The
// messenger may already be gone, hence the check.
ControlRoomSpeakerControlView::~ControlRoomSpeakerControlView()
{
    setdBSPLReceiver(directory(), false, this);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
}

// Searches again on each call instead of caching, so a null result tells the caller that the room
// has no such channel right now. The refresh methods use this as their test for whether there is
// something to control.
IMixerObject* ControlRoomSpeakerControlView::roomChannel()
{
    return findMixerChannel(controlRoom(), kRoomChannelText);
}

// Returns null both when there is no control room and when the lookup in it finds nothing, so
// callers have to handle null.
IValue* ControlRoomSpeakerControlView::roomValue(const char8* name)
{
    IMixerObject* room = controlRoom();
    return room ? room->findValue(name) : nullptr;
}

// Looks the value up just when nothing is held yet. A value already held is kept, so a caller that
// needs a fresh lookup must set it to null first, as releaseSpeakerValues does. A failed lookup
// leaves null and is tried again on the next call.
void ControlRoomSpeakerControlView::hold(IPtr<IValue>& held, const char8* name)
{
    if (!held)
        held = roomValue(name);
}

// Maps a normalized volume to the marker's top edge, with 1 at the top of the column and 0 at the
// lowest place where the whole bitmap still fits. With a travel of 200, a volume of 0.75 gives
// int(200 * 0.25 + 0.5) = 50 below the column's top. A missing bitmap counts as height 0.
int32 ControlRoomSpeakerControlView::markerTop(double volume) const
{
    const int32 height = m_marker ? m_marker->getHeight() : 0;
    const int32 travel = kSpkMarkerColumn.bottom - kSpkMarkerColumn.top - height;
    return kSpkMarkerColumn.top + int32(travel * (1 - volume) + 0.5);
}

// Creates the controls with values of their own; the host's values are bound later, by refreshAll.
// The methods that run on activation use the switches, the groups, the pane and the meter without
// a null check, so this has to come first.
void ControlRoomSpeakerControlView::createContent()
{
    m_disableControlRoom = roomValue("disableControlRoom");
    IValue* presetSelect = roomValue("blendshiftor:presetSelect");
    // The range is taken from the host's preset value when the room has one. Without it the range
    // is just 0.
    m_presetValue = adoptRef(new UIntValue(0, presetSelect ? presetSelect->getMax() : 0));
    m_presetGroup = new URadioGroup(panelBox(28, 88, 58, kSpkGroupHeight), nullptr, m_presetValue.get(), 0, -1);
    m_outputValue = adoptRef(new UIntValue(0, kSelectCount - 1));
    m_outputGroup = new URadioGroup(panelBox(227, 88, 58, kSpkGroupHeight), nullptr, m_outputValue.get(), 0, -1);
    for (int32 k = 0; k < kSelectCount; ++k) {
        char8 name[32];
        std::snprintf(name, sizeof name, "button_cr_%d", int(k + 1));
        m_presetButtons[size_t(k)] = new UBitmapCheckBox(spkBox(kSpkPresetBox, k), nullptr, nullptr, getPanelBitmap(*this, name));
        addSubview(m_presetButtons[size_t(k)]);
        m_presetGroup->addControl(m_presetButtons[size_t(k)]);
        // The outputs are lettered where the presets are numbered: k = 0 loads button_cr_a, k = 1
        // button_cr_b.
        std::snprintf(name, sizeof name, "button_cr_%c", char('a' + k));
        m_outputButtons[size_t(k)] = new UBitmapCheckBox(spkBox(kSpkOutputBox, k), nullptr, nullptr, getPanelBitmap(*this, name));
        addSubview(m_outputButtons[size_t(k)]);
        m_outputGroup->addControl(m_outputButtons[size_t(k)]);
    }
    addSubview(m_presetGroup);
    addSubview(m_outputGroup);
    for (int32 n = 0; n < kSoloGroupCount; ++n) {
        const SoloGroupRow& row = kSoloGroupRows[size_t(n)];
        m_soloGroups[size_t(n)] = new USwitch(spkBox(row.box), getPanelBitmap(*this, row.bitmap), kSpkToggleOnTouch);
        addSubview(m_soloGroups[size_t(n)]);
    }
    m_bassSwitch = new USwitch(spkBox(kSpkBassBox), getPanelBitmap(*this, "button_cr_on"), kSpkToggle);
    // This value belongs to the page, not to the host. checkBassManagement writes the racks' state
    // into it, and notify watches the switch's value object for clicks.
    m_bassValue = makeOwnValue(0);
    addSubview(m_bassSwitch);
    // Both icon sets are loaded before the speaker switches are made, because each switch is
    // constructed with its off icon. The name is built from the row, so fl gives
    // button_cr_spk_icon_fl_off and button_cr_spk_icon_fl_on.
    for (int32 n = 0; n < kSpeakerCount; ++n) {
        const SpeakerRow& row = kSpeakerRows[size_t(n)];
        char8 name[64];
        std::snprintf(name, sizeof name, "button_cr_spk_icon_%s_off", row.icon);
        m_iconsOff[size_t(n)] = getPanelBitmap(*this, name);
        std::snprintf(name, sizeof name, "button_cr_spk_icon_%s_on", row.icon);
        m_iconsOn[size_t(n)] = getPanelBitmap(*this, name);
    }
    m_marker = getPanelBitmap(*this, "triangle_index");
    for (int32 n = 0; n < kSpeakerCount; ++n) {
        m_speakers[size_t(n)]
            = new USwitch(spkBox(kSpeakerRows[size_t(n)].box), m_iconsOff[size_t(n)].get(), kSpkToggleOnTouch);
        addSubview(m_speakers[size_t(n)]);
    }
    auto* pane = new LabelPane(directory(), model(), displayManager(), 1);
    addSubview(pane);
    setLabelPane(pane);
    // The meter is not added as a subview; draw paints it explicitly, and activate and deactivate
    // start and stop it.
    m_meter = adoptRef(new LevelMeter(hostContext(), this, kSpkMeterRect, LevelMeter::kVertical));
}

// Covers three cases. Without a room channel the switch is unbound and disabled. A value the host
// has disabled stays bound but its switch is disabled. Otherwise the switch is enabled and takes
// over the value's current state; a null value then leaves an enabled switch with nothing bound.
void ControlRoomSpeakerControlView::bindSwitch(USwitch* control, IValue* value, bool present)
{
    if (!present) {
        bindValue(control, nullptr);
        control->setValueEnabled(false);
        return;
    }
    bindValue(control, value);
    if (value && !value->isEnabled()) {
        control->setValueEnabled(false);
        return;
    }
    control->setValueEnabled(true);
    if (value)
        control->getValueObject()->setValue(value->getValue());
}

// Brings the whole page in line with the room as it is now. It runs on activation and again on
// room changes, so the steps it calls must cope with being repeated and with a room channel that
// has gone.
void ControlRoomSpeakerControlView::refreshAll()
{
    const bool present = roomChannel() != nullptr;
    for (int32 n = 0; n < kSoloGroupCount; ++n) {
        IPtr<IValue>& held = m_soloValues[size_t(n)];
        // Without a room channel the solo values are dropped, so the next refresh that finds one
        // looks them up anew.
        if (present)
            hold(held, kSoloGroupRows[size_t(n)].value);
        else
            held = nullptr;
        bindSwitch(m_soloGroups[size_t(n)], held.get(), present);
    }
    bindSwitch(m_bassSwitch, m_bassValue.get(), present);
    // Only the idle check enables it.
    m_bassSwitch->setValueEnabled(false);
    applyArrangement();
    observePresetNames();
    refreshPresetSelect();
    refreshOutputSelect();
    updateMeterSource();
    bindVolumeAndPeak();
}

// Drops the arrangement together with the speaker values, so the next hold fetches both from the
// room again.
void ControlRoomSpeakerControlView::releaseSpeakerValues()
{
    m_arrangement = nullptr;
    for (IPtr<IValue>& value : m_speakerValues)
        value = nullptr;
}

// Shows the speakers that the room's arrangement contains and hides the rest. A mask of 0x3F has
// bits 0 to 5 set: front left, right and center, subbass, rear left and rear right appear, and the
// other seven buttons are hidden. Without a channel or an arrangement value the mask stays 0 and
// no speaker is shown.
void ControlRoomSpeakerControlView::applyArrangement()
{
    const bool present = roomChannel() != nullptr;
    uint64 mask = 0;
    if (present) {
        hold(m_arrangement, "controlRoomArrangement");
        // The arrangement value holds a name, so its text is converted to UTF-8 and translated
        // into the bit mask on each refresh, even when the value object itself was kept.
        if (m_arrangement)
            mask = speakerArrangementFromName(utf8Of(valueText(m_arrangement).c_str()).c_str());
        for (int32 n = 0; n < kSpeakerCount; ++n)
            hold(m_speakerValues[size_t(n)], kSpeakerRows[size_t(n)].value);
    } else {
        releaseSpeakerValues();
    }
    for (int32 n = 0; n < kSpeakerCount; ++n) {
        USwitch* button = m_speakers[size_t(n)];
        if (present && (mask & kSpeakerRows[size_t(n)].bits) != 0) {
            bindValue(button, m_speakerValues[size_t(n)].get());
            button->setValueEnabled(true);
            button->show();
        } else {
            bindValue(button, nullptr);
            button->hide();
        }
    }
}

// Unlike hold, this looks the names up again on each call. The old value is unobserved before it
// is replaced; otherwise its changes would keep arriving after the page has let go of it.
void ControlRoomSpeakerControlView::observePresetNames()
{
    const bool present = roomChannel() != nullptr;
    for (int32 n = 0; n < kSelectCount; ++n) {
        char8 name[48];
        std::snprintf(name, sizeof name, kPresetNameFormat, int(n + 1));
        IPtr<IValue>& held = m_presetNames[size_t(n)];
        if (held)
            unobserve(held.get());
        held = roomValue(name);
        if (held && present)
            observe(held.get());
    }
}

// Presets can be chosen when there is a room channel and at least one speaker output. Otherwise
// the buttons are hidden, the group is unbound and the held value is released.
void ControlRoomSpeakerControlView::refreshPresetSelect()
{
    if (roomChannel() && findNthMixerChannel(controlRoom(), kSpeakerOutText, 0)) {
        for (UBitmapCheckBox* button : m_presetButtons) {
            // Buttons already enabled are left alone, so a repeated refresh does not show them
            // again.
            if (!button->isValueEnabled()) {
                button->show();
                button->setValueEnabled(true);
            }
        }
        hold(m_presetSelect, "blendshiftor:presetSelect");
        bindValue(m_presetGroup, m_presetSelect.get());
        m_presetGroup->setValueEnabled(true);
        return;
    }
    for (UBitmapCheckBox* button : m_presetButtons) {
        button->setValueEnabled(false);
        button->hide();
    }
    bindValue(m_presetGroup, nullptr);
    m_presetGroup->setValueEnabled(false);
    m_presetSelect = nullptr;
}

// Works in two passes: the first counts the speaker outputs and hides the buttons that have none,
// the second shows the rest and observes their names, but just when there are at least two to
// choose from.
void ControlRoomSpeakerControlView::refreshOutputSelect()
{
    if (!roomChannel()) {
        for (UBitmapCheckBox* button : m_outputButtons) {
            button->setValueEnabled(false);
            button->hide();
        }
        bindValue(m_outputGroup, nullptr);
        m_outputGroup->setValueEnabled(false);
        m_outputSelect = nullptr;
        return;
    }
    hold(m_outputSelect, "outputSelect");
    int32 outputs = 0;
    for (int32 k = 0; k < kSelectCount; ++k) {
        if (findNthMixerChannel(controlRoom(), kSpeakerOutText, k)) {
            ++outputs;
            continue;
        }
        m_outputButtons[size_t(k)]->setValueEnabled(false);
        m_outputButtons[size_t(k)]->hide();
    }
    // A single output leaves nothing to choose, so its button is hidden too, although the group
    // below stays bound to the host's value.
    if (outputs == 1) {
        m_outputButtons[0]->setValueEnabled(false);
        m_outputButtons[0]->hide();
    } else if (outputs >= 2) {
        for (int32 k = 0; k < kSelectCount; ++k) {
            IMixerObject* output = findNthMixerChannel(controlRoom(), kSpeakerOutText, k);
            if (!output)
                continue;
            m_outputButtons[size_t(k)]->setValueEnabled(true);
            m_outputButtons[size_t(k)]->show();
            if (IValue* name = output->findValue("name")) {
                m_outputNames[size_t(k)] = name;
                observe(name);
            }
        }
        for (int32 k = 0; k < kSelectCount; ++k)
            invalidateArea(spkBox(kSpkOutputNameBox, k));
    }
    if (outputs == 0) {
        bindValue(m_outputGroup, nullptr);
        m_outputGroup->setValueEnabled(false);
        return;
    }
    bindValue(m_outputGroup, m_outputSelect.get());
    if (!m_outputGroup->isValueEnabled())
        m_outputGroup->setValueEnabled(true);
    // The group's own value is zero-based, so its maximum is one less than the count: three
    // outputs give the range 0 to 2.
    if (outputs != m_outputValue->getMax() + 1)
        m_outputValue->setMax(outputs - 1);
}

void ControlRoomSpeakerControlView::updateMeterSource()
{
    IMixerObject* channel = roomChannel();
    IMixerObject* child = channel ? JLU::findChildByName(channel, "meter") : nullptr;
    const OPtr<IMeterSource> source = adoptRef(child ? queryInterfaceOf<IMeterSource>(child) : nullptr);
    // The meter is cleared and given its channel just when the source has changed, so a refresh
    // with the same source does not disturb the running display. The areas below are repainted
    // either way.
    if (source.get() != m_meterSource) {
        m_meter->clear();
        m_meterSource = source.get();
        m_meter->setChannel(m_meterSource, false);
    }
    invalidateArea(kSpkMarkerColumn);
    invalidateArea(kSpkPeakRect);
    invalidateArea(kSpkVolumeRect);
}

// Ties the pane's level slot to the channel's volume and observes volume and peak. Without a
// channel the pointers are dropped and the slot is emptied, including its text and flag, so that
// no stale level stays on the display.
void ControlRoomSpeakerControlView::bindVolumeAndPeak()
{
    LabelPane* pane = labelPane();
    IMixerObject* channel = roomChannel();
    if (!channel) {
        m_volume = m_peak = nullptr;
        pane->clearValue(kLevelSlot);
        pane->setFirstText(kLevelSlot, String());
        pane->slotData(kLevelSlot).ledColor = kSpkNoFlag;
        return;
    }
    m_volume = channel->findValue("volume");
    m_peak = channel->findValue("peak");
    if (m_volume) {
        pane->setValue(kLevelSlot, m_volume, kSpkLevelStyle);
        pane->slotData(kLevelSlot).ledColor = kSpkLevelFlag;
        pane->setFirstText(kLevelSlot, utf8String("Level"));
        // Needs m_volume to be set already, since updateVolumeLabel returns at once without it.
        updateVolumeLabel();
        observe(m_volume);
    }
    if (m_peak)
        observe(m_peak);
}

// The text goes through the sound-level conversion, which takes the host directory, so it can
// differ from the value's own text. The label pane and draw both use this method and therefore
// show the same string.
std::u16string ControlRoomSpeakerControlView::volumeText()
{
    return VolumeNumKeyEdit::soundLevelText(directory(), valueText(m_volume));
}

void ControlRoomSpeakerControlView::updateVolumeLabel()
{
    if (!labelPane() || !m_volume || !roomChannel())
        return;
    labelPane()->setSecondText(kLevelSlot, String(volumeText().c_str()));
}

// One soloed speaker switches the whole set: if any held speaker value is nonzero, every button
// gets its on icon, otherwise every button gets its off icon. Values that are null count as not
// soloed.
void ControlRoomSpeakerControlView::updateSpeakerIcons()
{
    bool anySolo = false;
    for (const IPtr<IValue>& value : m_speakerValues)
        anySolo = anySolo || (value && value->getValue() != 0);
    for (int32 n = 0; n < kSpeakerCount; ++n)
        m_speakers[size_t(n)]->setImage((anySolo ? m_iconsOn : m_iconsOff)[size_t(n)].get());
}

// Returns true when update has nothing more to do. False means a changed value that is neither a
// name nor the volume or peak, which update then treats as a speaker's solo state.
bool ControlRoomSpeakerControlView::handleNameOrLevelChange(IValue* value, int32 message)
{
    // Anything but a change means the value is ending. Pointers to it are cleared here so that
    // later drawing or unobserving does not touch a dead object. The result is true even if no
    // pointer matched.
    if (message != IDependent::kChanged) {
        for (IValue*& name : m_outputNames) {
            if (name == value)
                name = nullptr;
        }
        if (value == m_volume)
            m_volume = nullptr;
        if (value == m_peak)
            m_peak = nullptr;
        return true;
    }
    for (int32 k = 0; k < kSelectCount; ++k) {
        if (value == m_presetNames[size_t(k)].get()) {
            invalidateArea(spkBox(kSpkPresetNameBox, k));
            return true;
        }
        if (value == m_outputNames[size_t(k)]) {
            invalidateArea(spkBox(kSpkOutputNameBox, k));
            return true;
        }
    }
    if (value == m_volume) {
        invalidateArea(kSpkMarkerColumn);
        invalidateArea(kSpkVolumeRect);
        updateVolumeLabel();
        return true;
    }
    if (value == m_peak) {
        invalidateArea(kSpkPeakRect);
        return true;
    }
    return false;
}

// Sorts notices by their source: the room or its disable value refreshes the whole page, a name or
// level repaints its own area, and any other value updates the speaker icons. Messages other than
// change and destruction are ignored after the base class has seen them.
void ControlRoomSpeakerControlView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    const bool destroyed = message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed;
    if (message != IDependent::kChanged && !destroyed)
        return;
    const OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const bool room = object && object.get() == controlRoom();
    if (room || (value && value.get() == m_disableControlRoom.get())) {
        // A refresh would look values up in the very room that is being destroyed, so its end is
        // ignored here.
        if (room && destroyed)
            return;
        refreshAll();
        return;
    }
    if (!value || handleNameOrLevelChange(value.get(), message))
        return;
    updateSpeakerIcons();
}

int32 ControlRoomSpeakerControlView::handleMessage(FMessage& message)
{
    if (!message.isMessage("dBSPL"))
        return TouchPanelView::handleMessage(message);
    invalidateArea(kSpkMeterRect);
    // The volume's text changes with the setting as well.
    invalidateArea(kSpkVolumeRect);
    updateVolumeLabel();
    return 0;
}

// Reacts just to the bass switch's value object. The page's other switches and groups are bound
// straight to host values and need no handling here.
void ControlRoomSpeakerControlView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (m_bassSwitch && sender == m_bassSwitch->getValueObject())
        switchBassManagement();
}

// Limits the bass check to once in more than kBassCheckMs, however often idle runs. A difference
// of exactly that many milliseconds still waits.
void ControlRoomSpeakerControlView::onIdle(const uint32* tick)
{
    if (!tick)
        return;
    // A tick that went backwards counts as elapsed.
    if (*tick >= m_lastCheck && *tick - m_lastCheck <= kBassCheckMs)
        return;
    m_lastCheck = *tick;
    checkBassManagement();
}

// Polls the racks and enables the switch when there is at least one rack, the speaker output is
// routed and the racks are multichannel.
void ControlRoomSpeakerControlView::checkBassManagement()
{
    if (!m_bassSwitch || !m_bassValue)
        return;
    const int32 racks = m_racks ? m_racks->countRacks(*this) : 0;
    // The order of the tests matters: without m_racks the count is 0, so the last call through the
    // pointer is never reached.
    const bool usable = racks > 0 && !isSpeakerOutUnrouted() && m_racks->isMultichannel(*this);
    m_bassSwitch->setValueEnabled(usable);
    const int32 stored = m_racks ? m_racks->storedBassManagement(m_store.get()) : 0;
    // The stored setting shows as on just while a rack exists. With no racks, a stored 1 is still
    // displayed as 0.
    m_bassValue->setValueNotify(racks > 0 && stored != 0 ? 1 : 0, true);
}

void ControlRoomSpeakerControlView::switchBassManagement()
{
    if (!m_racks || !m_bassValue)
        return;
    const int32 on = m_bassValue->getValue() != 0 ? 1 : 0;
    // The setting is stored after at least one rack was really switched, so a click that reached
    // no rack leaves the stored state as it was.
    if (m_racks->switchBassManagement(*this, on != 0) > 0)
        m_racks->storeBassManagement(m_store.get(), on);
}

// Binds and refreshes the content first and starts the live parts afterwards: the meter, idle
// checks and dBSPL notices. deactivate is its counterpart.
void ControlRoomSpeakerControlView::activate()
{
    for (int32 n = 0; n < kSpeakerCount; ++n)
        hold(m_speakerValues[size_t(n)], kSpeakerRows[size_t(n)].value);
    refreshAll();
    // The switch stays disabled until the first idle check has asked the racks.
    m_bassSwitch->setValueEnabled(false);
    if (controlRoom())
        observe(controlRoom());
    m_meter->start();
    TouchPanelView::activate();
    setIdleEnabled(true);
    setdBSPLReceiver(directory(), true, this);
}

void ControlRoomSpeakerControlView::deactivate()
{
    TouchPanelView::deactivate();
    setIdleEnabled(false);
    setdBSPLReceiver(directory(), false, this);
    LabelPane* pane = labelPane();
    // Taken once, before anything is released, because both the unobserving here and the unbinding
    // further down depend on it.
    const bool present = roomChannel() != nullptr;
    if (present) {
        pane->setValue(kLevelSlot, nullptr, 0);
        if (m_volume)
            unobserve(m_volume);
        if (m_peak)
            unobserve(m_peak);
    }
    if (controlRoom())
        unobserve(controlRoom());
    releaseSpeakerValues();
    m_meterSource = nullptr;
    m_meter->clearChannels(false);
    m_meter->stop();
    if (m_volume)
        pane->setValue(kLevelSlot, nullptr, 0);
    else
        pane->clearValue(kLevelSlot);
    // A refresh without a room channel has already unbound these controls, so there is nothing
    // left to undo for them.
    if (!present)
        return;
    for (USwitch* control : m_soloGroups)
        bindValue(control, nullptr);
    bindValue(m_bassSwitch, nullptr);
    bindValue(m_presetGroup, nullptr);
    bindValue(m_outputGroup, nullptr);
    for (const IPtr<IValue>& name : m_presetNames) {
        if (name)
            unobserve(name.get());
    }
    for (IValue*& name : m_outputNames) {
        if (name)
            unobserve(name);
        // Unlike the preset names, these are plain pointers, so they are cleared once they are no
        // longer observed.
        name = nullptr;
    }
}

// The base class draws first and the page's own parts go on top. Each part is painted just when
// the update touches its area, except that one touched name box redraws the names of both columns.
bool ControlRoomSpeakerControlView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    UDrawPort port(this);
    if (update.intersects(kSpkMeterRect) && m_meterSource)
        m_meter->draw(port, 0);
    drawMarkerAndVolume(port, update);
    if (update.intersects(kSpkPeakRect) && m_peak) {
        UFont font(kSansFont, kSpkPeakSize, UFont::kBold);
        font.setColor(UColor(kSpkWhite));
        port.setFont(font);
        drawPanelText(port, valueText(m_peak).c_str(), kSpkPeakRect, kSpkCentred);
    }
    bool names = false;
    for (int32 k = 0; k < kSelectCount; ++k)
        names = names || update.intersects(spkBox(kSpkPresetNameBox, k)) || update.intersects(spkBox(kSpkOutputNameBox, k));
    if (names)
        drawNames(port);
    return true;
}

// Draws marker and volume text together, even if just one of their areas was hit. Each is clipped
// to its own rectangle, so neither can paint outside it, and the caller's clip is restored at the
// end because later parts use the same port.
void ControlRoomSpeakerControlView::drawMarkerAndVolume(UDrawDevice& port, const URect& update)
{
    if (!m_volume || !(update.intersects(kSpkMarkerColumn) || update.intersects(kSpkVolumeRect)))
        return;
    Rect saved;
    port.getClipRect(saved);
    if (m_marker) {
        port.setClipRect(kSpkMarkerColumn);
        port.drawBitmapAt(m_marker.get(), Point(kSpkMarkerColumn.left, markerTop(m_volume->getNormalized())), 0);
    }
    port.setClipRect(kSpkVolumeRect);
    UFont font(kSansFont, kSpkVolumeSize, UFont::kBold);
    font.setColor(UColor(kSpkWhite));
    port.setFont(font);
    drawPanelText(port, volumeText().c_str(), kSpkVolumeRect, kSpkCentred);
    port.setClipRect(saved);
}

void ControlRoomSpeakerControlView::drawNames(UDrawDevice& port)
{
    if (!roomChannel())
        return;
    UFont font(kSansFont, kSpkNameSize, UFont::kBold);
    font.setColor(UColor(kSpkWhite));
    port.setFont(font);
    // Follows the same rule as refreshPresetSelect: preset names appear once there is a first
    // speaker output.
    if (findNthMixerChannel(controlRoom(), kSpeakerOutText, 0)) {
        for (int32 k = 0; k < kSelectCount; ++k) {
            if (IValue* name = m_presetNames[size_t(k)].get())
                drawPanelText(port, valueText(name).c_str(), spkBox(kSpkPresetNameBox, k), kSpkLeftAligned);
        }
    }
    // Index 1 is the second output. With fewer than two the output buttons are hidden, so their
    // names are left out as well.
    if (!findNthMixerChannel(controlRoom(), kSpeakerOutText, 1))
        return;
    for (int32 k = 0; k < kSelectCount; ++k) {
        IMixerObject* output = findNthMixerChannel(controlRoom(), kSpeakerOutText, k);
        IValue* name = output ? output->findValue("name") : nullptr;
        if (name)
            drawPanelText(port, valueText(name).c_str(), spkBox(kSpkOutputNameBox, k), kSpkLeftAligned);
    }
}
