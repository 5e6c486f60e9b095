/*
 * Runs the touch panel's ADR page: take texts, mode switches, a time field with a position bar,
 * user-assign buttons, and knobs for control room and cue levels. createContent builds the
 * controls once; activate then fetches the host's ADR controller and registers for notices, and
 * deactivate undoes both. Host changes arrive in update, control changes in notify, queued setup
 * and timer messages in handleMessage, while onIdle polls what is not reported. Values and levels
 * are plain pointers into host objects, so they are set to null when their source goes and read
 * again by takeController and rebuildCueMixer. The texts and the bar are drawn by the page itself
 * over its background.
 */
#include "extension/panel/pages/transport/TransportADRView.h"

#include "extension/panel/base/AssignedCommands.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/shared/NumKeyEditTime.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/UActionSwitch.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_BusSlots.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/core/templates/TArray.h"
#include "base/runtime/valueobjects/UValue.h"

#include <cstdio>

using namespace Quillmark;

namespace {

// Serves twice in handleMessage: as the message's name and as the key of the timer object inside
// it.
constexpr const char8* kAdrTimerMessage = "Timer";
constexpr const char8* kAdrUserAssignMessage = "UserAssign";
constexpr const char8* kAdrTransportMessage = "Transport";
// The controller returns an object for each of these two names; takeTrackLevels looks for the
// model channel that has the same host object.
constexpr const char8* kAdrGuideTrack = "ADRGuideTrack";
constexpr const char8* kAdrMAndETrack = "ADRMAndETrack";

// The controller's names of the take's values and of the modes, in the enums' orders.
constexpr const char8* kAdrTakeNames[TransportADRView::kTakeCount] = { "preTime", "postTime", "takeStart",
    "takeEnd", "takeLength", "takeID", "takeNumber", "takeCharacter", "takeDialog" };
// The same index picks the switch's place in kAdrModeRects and its bitmap in createSwitches, so
// the three lists must change together.
constexpr const char8* kAdrModeNames[TransportADRView::kModeCount] = { "freerun", "rehearse", "review", "record" };

// Where each take text goes and its caption; the character has none.
struct AdrTakeRow {
    // In page coordinates; a change of the take's value redraws just this area.
    URect rect;
    // Put in front of the value's text by takeText.
    const char16* caption;
};
// Indexed by Take, like kAdrTakeNames. The last row is the dialogue, whose taller box leaves room
// for wrapped lines.
const AdrTakeRow kAdrTakeRows[TransportADRView::kTakeCount] = {
    { { 413, 287, 595, 309 }, u"Pre-Roll : " },
    { { 605, 287, 787, 309 }, u"Post-Roll : " },
    { { 413, 93, 595, 115 }, u"Start : " },
    { { 605, 93, 787, 115 }, u"End : " },
    { { 605, 121, 787, 143 }, u"Length : " },
    { { 413, 121, 595, 143 }, u"Marker ID : " },
    { { 413, 149, 595, 171 }, u"Take No : " },
    { { 605, 149, 787, 171 }, u"" },
    { { 413, 178, 787, 280 }, u"" },
};
// A take ID below this shows the caption alone.
constexpr int32 kAdrFirstMarkerID = 1;
constexpr const char16* kAdrMarkerIDAlone = u"Marker ID :";

const URect kAdrMarkerButton(5, 43, 62, 75);
const URect kAdrUserAssignSwitch(330, 48, 390, 82);
const URect kAdrUserAssignArea(8, 90, 390, 236);
// These have the size of a user-assign cell, 91 by 70. The first lies where userAssignCell would
// put index 7 (299, 166); the others continue the grid one row lower, at top 90 + 2 * 76 = 242,
// next to the transport switch.
const URect kAdrModeRects[TransportADRView::kModeCount] = {
    { 299, 166, 390, 236 }, { 105, 242, 196, 312 }, { 202, 242, 293, 312 }, { 299, 242, 390, 312 }
};
const URect kAdrTransportSwitch(8, 242, 99, 312);
const URect kAdrCueRects[TransportADRView::kCueCount] = {
    { 420, 362, 480, 396 }, { 519, 362, 579, 396 }, { 618, 362, 678, 396 }, { 717, 362, 777, 396 }
};
const URect kAdrTimeField(15, 324, 385, 381);
const URect kAdrPositionBar(14, 384, 386, 392);
constexpr int32 kAdrCellWidth = 91;
constexpr int32 kAdrCellHeight = 70;
// Cell width plus a gap of 6, as the vertical step is the height plus 6.
constexpr int32 kAdrCellStepX = 97;
constexpr int32 kAdrCellStepY = 76;
constexpr int32 kAdrCellsPerRow = 4;
// A cell's texts keep this far inside it.
constexpr int32 kAdrCellTextInset = 5;

constexpr uint32 kAdrWhite = 0xFFFFFFFF;
constexpr uint32 kAdrBlack = 0xFF000000;
constexpr uint32 kAdrGreen = 0xFF00FF00;
constexpr uint32 kAdrBarColour = 0xFF7497A6;
constexpr int32 kAdrLeft = 1;
// The dialogue's flags: wrapped from the top left.
constexpr int32 kAdrDialogueFlags = 0x11;
constexpr int32 kAdrTextSize = 18;
constexpr int32 kAdrTimeSize = 60;
constexpr int32 kAdrRepeatStyle = 8;
// The knob slots: control room levels 0 to 3, the selected cue's 4 to 7.
constexpr uint8 kAdrFirstCueSlot = 4;
constexpr uint8 kAdrSlotKind = 5;
constexpr uint32 kAdrLevelStyle = 1;
// The position inside a cue's bus slot whose host value is used as the track's level for that cue.
constexpr int32 kAdrCueVolumePosition = 1;

constexpr int32 kAdrPush = USwitchBase::kPush;
constexpr int32 kAdrOnOff = USwitchBase::kOnOff;
constexpr int32 kAdrOn = USwitchBase::kOn;

UFont adrFont(int32 size, bool bold, uint32 colour)
{
    UFont font(kSansFont, size, bold ? UFont::kBold : 0, 0, 1.0f);
    font.setColor(UColor(colour));
    return font;
}

// Gives 0 for a project that does not answer the length interface. drawPositionBar draws nothing
// at 0, so the length is never a divisor then.
double adrProjectLength(FUnknown* project)
{
    OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(project));
    return length ? length->getLength() : 0;
}

// A missing channel yields a null value, so callers can look up a channel and its level in one go
// without checking between.
IValue* adrValueOf(TrackMixer::IMixerObject* object, const char8* name)
{
    return object ? object->findValue(name) : nullptr;
}

} // namespace

// Takes the host services only. Controls are made in createContent, and the ADR controller is not
// fetched before activate.
TransportADRView::TransportADRView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "adr_back")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_projectAccess(queryHostService<IHostProjectRegistry>(hostContext))
{
    m_userAssignButtons.reserve(kUserAssignButtonCount);
    m_userAssignLabels.reserve(kUserAssignButtonCount);
}

TransportADRView::~TransportADRView()
{
    // The setup's messages queued for the tab go with it.
    FMessenger::instance()->cancelMessages(static_cast<CmObject*>(this));
    // The timer reports to this view, so it must not run on after it.
    if (m_commandTimer)
        m_commandTimer->stop();
    // Matters when the page goes while still shown; after deactivate the controller is already
    // null.
    if (m_adrController)
        m_adrController->removeNotification(this);
}

// Answers the two notification interfaces the host calls the page through; all others are left to
// the base.
tresult TransportADRView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj) || answerInterface<IADRNotification>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

// Gives the cell's place in page coordinates, filled row by row. Index 5 is column 1, row 1: left
// 8 + 97 = 105, top 90 + 76 = 166. Creation and drawing both use it, so buttons and texts stay
// aligned.
URect TransportADRView::userAssignCell(int32 index)
{
    const int32 column = index % kAdrCellsPerRow;
    const int32 row = index / kAdrCellsPerRow;
    return panelBox(kAdrUserAssignArea.left + kAdrCellStepX * column, kAdrUserAssignArea.top + kAdrCellStepY * row,
        kAdrCellWidth, kAdrCellHeight);
}

// Must run before activate, which uses the switches, the buttons and the timer without checking
// for them.
void TransportADRView::createContent()
{
    // Both the room and its disable value are observed, because a change of either makes update
    // rebuild the cue mixer.
    if (TrackMixer::IMixerObject* room = controlRoom()) {
        observe(room);
        m_disableControlRoom = room->findValue("disableControlRoom");
        observe(m_disableControlRoom.get());
    }
    // The time has to be read before the edit field below is made, as the field is given this
    // value.
    if (m_transport) {
        m_time = adoptRef(queryInterfaceOf<IValue>(m_transport->getValue("time")));
        observe(m_time.get());
    }
    m_timeEdit = adoptRef(new NumKeyEditTime(kAdrTimeField, m_time.get(), hostContext(), model(),
        adrFont(kAdrTimeSize, true, kAdrWhite), UColor(kAdrWhite), UColor(kAdrBlack)));
    m_timeEdit->setEditBracket(false);
    addNumEdit(m_timeEdit.get());
    // The view tree takes over one reference in addSubview; this extra one pays for it, so
    // m_timeEdit keeps its own.
    m_timeEdit->addRef();
    addSubview(m_timeEdit.get());
    createSwitches();
    createUserAssignButtons();
    createLabelPane();
    if (m_projectAccess)
        m_projectLength = adrProjectLength(m_projectAccess->getActiveProject());
    m_commandTimer = adoptRef(new UTimer(this, 0, kCommandDelayMs));
    // Keeps the timer quiet until notify starts it for a pressed user-assign button.
    m_commandTimer->stop();
}

// A listened switch reports to notify through its value object. The returned pointer has no
// reference of its own: the one added here belongs to the view tree, and the local one ends with
// the method.
USwitch* TransportADRView::addSwitch(const URect& rect, const char8* bitmap, int32 kind, bool listened)
{
    OPtr<USwitch> made = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), kind));
    made->setWantsFocus(false);
    if (listened)
        made->getValueObject()->setTarget(this, 0, false);
    made->addRef();
    addSubview(made.get());
    return made.get();
}

void TransportADRView::createSwitches()
{
    // Without a view manager the product is unknown and the second marker image is used.
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_markerButton = addSwitch(kAdrMarkerButton, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1", kAdrPush, true);
    m_userAssignSwitch = addSwitch(kAdrUserAssignSwitch, "user_assign_icon", kAdrOnOff, true);
    const char8* modeBitmaps[kModeCount] = { "adr_btn_freerun", "adr_btn_rehearse", "adr_btn_review", "adr_btn_record" };
    // Not listened to: takeController binds these switches to the controller's mode values, so the
    // page takes no part in a mode change.
    for (int32 mode = 0; mode < kModeCount; ++mode)
        m_modeSwitches[size_t(mode)] = addSwitch(kAdrModeRects[mode], modeBitmaps[mode], kAdrOnOff, false);
    m_transportSwitch = addSwitch(kAdrTransportSwitch, "adr_btn_transport", kAdrOnOff, true);
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        char8 name[32] = {};
        // Bitmap names count from 1: cue 0 uses "adr_btn_on_off_cue1".
        std::snprintf(name, sizeof(name), "adr_btn_on_off_cue%d", int(cue + 1));
        m_cueSwitches[size_t(cue)] = addSwitch(kAdrCueRects[cue], name, kAdrOn, true);
    }
}

void TransportADRView::createUserAssignButtons()
{
    IPtr<UBitmap> image = getPanelBitmap(*this, "ua_assign_btn1");
    for (int32 index = 0; index < kUserAssignButtonCount; ++index) {
        // The switch sizes itself to a frame of its image: a view of the cell's size holds it.
        const URect cell = userAssignCell(index);
        auto* container = new UView(cell, nullptr);
        // No addRef here, unlike in addSwitch: the tree takes over the reference made by new, and
        // no local holder releases another.
        addSubview(container);
        auto* control = new UActionSwitch(panelBox(0, 0, kAdrCellWidth, kAdrCellHeight), image.get(), hostContext());
        control->getValueObject()->setTarget(this, index, false);
        container->addSubview(control);
        m_userAssignButtons.push_back(control);
        // One label per button keeps the two vectors the same length, since drawing indexes both
        // with one index. refreshUserAssignButtons fills in the text.
        m_userAssignLabels.emplace_back();
    }
}

void TransportADRView::createLabelPane()
{
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 0));
    const char16* firstTexts[] = { u"CR Listen", u"Guide CR", u"M&E CR", u"Click CR" };
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot) {
        pane->setLedColor(slot, kAdrSlotKind);
        // The first four captions are fixed. The cue slots carry the selected cue's number, so
        // updateCueLabels writes them.
        if (slot < kAdrFirstCueSlot)
            pane->setFirstText(slot, String(firstTexts[slot]));
    }
    pane->addRef();
    addSubview(pane.get());
    setLabelPane(pane.get());
}

// Compares with the switch's value object, since that is the sender notify gets, not the switch. A
// switch not yet created matches nothing.
bool TransportADRView::sentBy(CmObject* sender, USwitch* control) const
{
    return control && sender == control->getValueObject();
}

// The controller and its values.

IValue* TransportADRView::controllerValue(const char8* name) const
{
    OPtr<IValue> value = adoptRef(m_adrController ? queryInterfaceOf<IValue>(m_adrController->getValue(name)) : nullptr);
    return value.get();
}

// Called on each activate, since deactivate drops the controller. Without a controller the loops
// still run: every value is then null, which disables the mode switches and leaves the take texts
// blank.
void TransportADRView::takeController()
{
    OPtr<IHostControllerInstances> instances = queryHostService<IHostControllerInstances>(hostContext());
    if (instances)
        m_adrController = adoptRef(queryInterfaceOf<IADRController>(
            instances->getInstance(IADRController::kCategory, IADRController::kName)));
    for (int32 mode = 0; mode < kModeCount; ++mode) {
        IValue* value = controllerValue(kAdrModeNames[mode]);
        m_modes[size_t(mode)] = value;
        USwitch* control = m_modeSwitches[size_t(mode)].get();
        if (value)
            bindValue(control, value);
        // A mode the controller does not offer stays visible but cannot be pressed.
        control->setValueEnabled(value != nullptr);
    }
    for (int32 take = 0; take < kTakeCount; ++take) {
        IValue* value = controllerValue(kAdrTakeNames[take]);
        m_take[size_t(take)] = value;
        observe(value);
    }
}

// The counterpart of takeController, used both when the page is hidden and when the host closes
// the controller. The notification must be removed first, while the pointer is still held.
void TransportADRView::dropController()
{
    if (m_adrController)
        m_adrController->removeNotification(this);
    for (IValue*& value : m_take) {
        if (value)
            unobserve(value);
        // Cleared through the reference, so drawing and update no longer see the old value.
        value = nullptr;
    }
    for (int32 mode = 0; mode < kModeCount; ++mode) {
        USwitch* control = m_modeSwitches[size_t(mode)].get();
        unbindValue(control);
        control->setValueEnabled(false);
        m_modes[size_t(mode)] = nullptr;
    }
    m_adrController = nullptr;
}

// The host's notice that the controller is going. Rebuilding the cue mixer without a controller
// drops the guide and M&E levels from the knobs but keeps the control room's own.
void TransportADRView::adrControllerClosed()
{
    dropController();
    rebuildCueMixer();
    // draw takes an empty rectangle as the whole page.
    invalidateArea(URect());
}

// The cue mixer: which cues exist, and the levels the knobs show.

void TransportADRView::rebuildCueMixer()
{
    selectCues();
    clearLevels();
    takeLevels();
    takeTrackLevels();
    updateCueLabels();
}

// Brings the cue switches in line with the studio channels that exist. A switch that is on without
// a channel is turned off; if none is left on, the first existing cue is chosen. With index 1 on
// but only channel 0 present, index 1 goes off and index 0 comes on.
void TransportADRView::selectCues()
{
    m_selectedCue = -1;
    int32 firstPresent = -1;
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        UValue* value = m_cueSwitches[size_t(cue)]->getValueObject();
        const bool present = findNthMixerChannel(controlRoom(), "StudioChannel", cue) != nullptr;
        m_cueSwitches[size_t(cue)]->setValueEnabled(present);
        if (present && firstPresent < 0)
            firstPresent = cue;
        if (value->getValue() == 0)
            continue;
        // If several switches are on, the last of them becomes the selected cue.
        if (present)
            m_selectedCue = cue;
        else
            value->setValue(0);
    }
    if (m_selectedCue < 0 && firstPresent >= 0) {
        m_cueSwitches[size_t(firstPresent)]->getValueObject()->setValue(1);
        // Set directly, so the selection does not depend on the switch reporting back through
        // notify.
        m_selectedCue = firstPresent;
    }
}

// The levels are borrowed pointers, so clearing them releases nothing.
void TransportADRView::clearLevels()
{
    for (IValue** level : { &m_crListen, &m_crClick, &m_guideCrLevel, &m_meCrLevel })
        *level = nullptr;
    for (auto* levels : { &m_cueLevel, &m_cueClick, &m_guideCue, &m_meCue })
        levels->fill(nullptr);
}

// Studio channel n supplies cue n. Channels that are absent leave null levels, which empty their
// knobs.
void TransportADRView::takeLevels()
{
    TrackMixer::IMixerObject* room = findMixerChannel(controlRoom(), "ControlRoomChannel");
    m_crListen = adrValueOf(room, "volumeMerger");
    m_crClick = adrValueOf(room, "clickVolume");
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        TrackMixer::IMixerObject* studio = findNthMixerChannel(controlRoom(), "StudioChannel", cue);
        m_cueLevel[size_t(cue)] = adrValueOf(studio, "volume");
        m_cueClick[size_t(cue)] = adrValueOf(studio, "clickVolume");
    }
}

// Finds the guide and M&E tracks by asking the controller for their host objects and comparing
// these by identity with the model's channels. Their fader and cue send values then become the
// knobs' levels.
void TransportADRView::takeTrackLevels()
{
    // Cleared before the early returns, so channels of an earlier controller are not kept.
    m_guideChannel = nullptr;
    m_meChannel = nullptr;
    if (!m_adrController || !model())
        return;
    const OPtr<TrackMixer::IMixerObject> guide
        = adoptRef(queryInterfaceOf<TrackMixer::IMixerObject>(m_adrController->getObject(kAdrGuideTrack)));
    const OPtr<TrackMixer::IMixerObject> mAndE
        = adoptRef(queryInterfaceOf<TrackMixer::IMixerObject>(m_adrController->getObject(kAdrMAndETrack)));
    // Saves collecting every channel when there is nothing to match.
    if (!guide && !mAndE)
        return;
    TArray<IPtr<KIV_Channel>> channels;
    model()->collectChannels(KIV_Model::kAllChannels, channels);
    for (const IPtr<KIV_Channel>& channel : channels) {
        if (guide && channel->hostObject() == guide.get())
            m_guideChannel = channel;
        if (mAndE && channel->hostObject() == mAndE.get())
            m_meChannel = channel;
    }
    // Used for both tracks. A track that was not found keeps the nulls set by clearLevels.
    auto take = [](KIV_Channel* channel, IValue*& crLevel, std::array<IValue*, kCueCount>& cueLevels) {
        if (!channel)
            return;
        KIV_ChParameters* basic = channel->getParameters(KIV_ChParameters::kBasicParameters, true);
        crLevel = KIV_ChParameters::hostValueAt(basic, KIV_BasicParameters::kVolumePosition);
        auto* cues = dynamic_cast<KIV_BusSlots*>(channel->getParameters(KIV_ChParameters::kCues, true));
        for (int32 cue = 0; cue < kCueCount; ++cue)
            cueLevels[size_t(cue)] = KIV_ChParameters::hostValueAt(cues ? cues->slot(cue) : nullptr, kAdrCueVolumePosition);
    };
    take(m_guideChannel.get(), m_guideCrLevel, m_guideCue);
    take(m_meChannel.get(), m_meCrLevel, m_meCue);
}

// Writes the cue number into the last four captions and hands all slots their values. It reads
// only stored pointers, so changing the cue needs no new search of the mixer.
void TransportADRView::updateCueLabels()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // Cues are shown from 1: index 2 reads "CUE 3 Level". With no cue selected the number is 0 and
    // the cue slots get no value.
    const int32 shown = m_selectedCue + 1;
    const char8* formats[] = { "CUE %d Level", "Guide CUE %d", "M&E CUE %d", "Click CUE %d" };
    for (uint8 slot = kAdrFirstCueSlot; slot < LabelPane::kSlotCount; ++slot) {
        char8 text[32] = {};
        // Slot 5 takes formats[5 - 4], "Guide CUE %d".
        std::snprintf(text, sizeof(text), formats[slot - kAdrFirstCueSlot], int(shown));
        pane->setFirstText(slot, String(text));
    }
    // A room without the disable value counts as switched on.
    const bool roomOn = !m_disableControlRoom || m_disableControlRoom->getValue() == 0;
    const bool cue = roomOn && m_selectedCue >= 0;
    // The 0 is a placeholder index; without a cue the conditions below never read the arrays.
    const size_t c = cue ? size_t(m_selectedCue) : 0;
    // The order must match the captions: listen, guide, M&E and click for the control room, then
    // the same four for the cue.
    IValue* levels[LabelPane::kSlotCount] = {
        roomOn ? m_crListen : nullptr,
        roomOn ? m_guideCrLevel : nullptr,
        roomOn ? m_meCrLevel : nullptr,
        roomOn ? m_crClick : nullptr,
        cue ? m_cueLevel[c] : nullptr,
        cue ? m_guideCue[c] : nullptr,
        cue ? m_meCue[c] : nullptr,
        cue ? m_cueClick[c] : nullptr,
    };
    for (uint8 slot = 0; slot < LabelPane::kSlotCount; ++slot)
        pane->setValue(slot, levels[slot], kAdrLevelStyle);
}

// The user-assign buttons.

void TransportADRView::refreshUserAssignButtons()
{
    // Runs on activate, on a setup message and from onIdle, because whether a command can run may
    // change without any notice.
    for (int32 index = 0; index < kUserAssignButtonCount; ++index) {
        kiv_setup::IKIV_UserAssignItem* item = findUserAssignEntry(m_directory.get(), kAdrBank, index);
        String label = assignedCommandLabel(hostContext(), item);
        UActionSwitch* control = m_userAssignButtons[size_t(index)];
        // A button needs both an assigned command with a label and a host that can run it now.
        const bool enabled = !label.isEmpty() && canRunAssignedCommand(hostContext(), item);
        // Skips switches whose state is right, since this runs repeatedly.
        if (control->isValueEnabled() != enabled)
            control->setValueEnabled(enabled);
        control->setStyle(item && item->getRepeat() ? kAdrRepeatStyle : 0);
        // Kept for drawUserAssignTexts, which then needs no lookup. The move must come after the
        // test for an empty label.
        m_userAssignLabels[size_t(index)] = std::move(label);
    }
}

// Called when the delay after a press is over. The entry is looked up now, not at the press, so an
// assignment changed in between takes effect.
void TransportADRView::runPressedCommand()
{
    // Stopping here makes each press run its command once.
    m_commandTimer->stop();
    if (m_pressedUserAssignButton < 0)
        return;
    runAssignedCommand(hostContext(), findUserAssignEntry(m_directory.get(), kAdrBank, m_pressedUserAssignButton));
}

void TransportADRView::readUserAssignSwitch()
{
    // Shows only whether the ADR bank is the active one; any other bank reads as off.
    m_userAssignSwitch->getValueObject()->setValue(getUserAssignBank(m_directory.get()) == kAdrBank ? 1 : 0);
}

// Showing and hiding.

void TransportADRView::activate()
{
    m_transportSwitch->getValueObject()->setValue(getTransportSetupValue(m_directory.get()));
    FUnknown* project = m_projectAccess ? m_projectAccess->getActiveProject() : nullptr;
    m_projectLength = adrProjectLength(project);
    // Must come before rebuildCueMixer, which asks the controller for the guide and M&E tracks.
    takeController();
    readUserAssignSwitch();
    rebuildCueMixer();
    refreshUserAssignButtons();
    TouchPanelView::activate();
    m_currentProject = project;
    // Markers belong to a project, so the button is off without one.
    m_markerButton->setValueEnabled(project != nullptr);
    if (m_projectAccess)
        m_projectAccess->addProjectNotification(this);
    if (m_adrController)
        m_adrController->addNotification(this);
    // From here on, setup changes reach the page as messages in handleMessage.
    setUserAssignReceiver(m_directory.get(), true, this);
    addTransportSetupReceiver(m_directory.get(), this);
    setIdleEnabled(true);
}

void TransportADRView::deactivate()
{
    // Idle calls end first, before the state they read is taken away.
    setIdleEnabled(false);
    setUserAssignReceiver(m_directory.get(), false, this);
    removeTransportSetupReceiver(m_directory.get(), this);
    if (m_projectAccess)
        m_projectAccess->removeProjectNotification(this);
    m_currentProject = nullptr;
    // Hiding the page within the delay cancels a command that was pressed but has not run; the
    // index of -1 makes a late timer message do nothing.
    m_commandTimer->stop();
    m_pressedUserAssignButton = -1;
    dropController();
    TouchPanelView::deactivate();
    clearLevels();
    m_guideChannel = nullptr;
    m_meChannel = nullptr;
}

void TransportADRView::projectActivated(FUnknown* project)
{
    if (project == m_currentProject)
        return;
    // The length is not read here: onIdle sees that it differs and redraws the bar.
    m_currentProject = project;
    m_markerButton->setValueEnabled(project != nullptr);
}

void TransportADRView::projectDeactivated(FUnknown* project)
{
    // Ignores a late notice for another project: if B became active before A's notice arrives, B
    // stays current.
    if (!project || project != m_currentProject)
        return;
    m_currentProject = nullptr;
    m_markerButton->setValueEnabled(false);
}

void TransportADRView::onIdle(const uint32* tick)
{
    // The project's length is polled, as the page does not observe it.
    const double length = adrProjectLength(m_currentProject);
    if (length != m_projectLength) {
        m_projectLength = length;
        invalidateArea(kAdrPositionBar);
    }
    const uint32 now = tick ? *tick : (viewManager() ? uint32(viewManager()->clock().ticks()) : 0);
    // A tick before the last refresh counts as elapsed.
    const int32 elapsed = int32(now - m_lastUserAssignRefresh);
    // A refresh is due only after more than kRefreshMs; at exactly that value it still waits.
    if (elapsed >= 0 && elapsed <= kRefreshMs)
        return;
    m_lastUserAssignRefresh = now;
    refreshUserAssignButtons();
    invalidateArea(kAdrUserAssignArea);
}

// Host and control changes.

void TransportADRView::update(FUnknown* changed, int32 message)
{
    // The base sees each change first, including those the page then handles and returns from.
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // The changed object may be a plain value or a mixer object, so both interfaces are tried; the
    // references last until the method returns.
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const OPtr<TrackMixer::IMixerObject> object = adoptRef(queryInterfaceOf<TrackMixer::IMixerObject>(changed));
    const bool destroyed = message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed;
    const bool room = (object && object.get() == controlRoom()) || (value && value.get() == m_disableControlRoom.get());
    if (room) {
        // Pointers to a dying room or value are dropped before rebuildCueMixer, which would
        // otherwise read them.
        if (destroyed && value && value.get() == m_disableControlRoom.get())
            m_disableControlRoom = nullptr;
        if (destroyed && object && object.get() == controlRoom())
            forgetControlRoom();
        if (message == IDependent::kChanged || destroyed)
            rebuildCueMixer();
        return;
    }
    if (!value)
        return;
    // A new time redraws just the bar; the edit field was given the same value at creation.
    if (value.get() == m_time.get()) {
        if (destroyed)
            m_time = nullptr;
        else if (message == IDependent::kChanged)
            invalidateArea(kAdrPositionBar);
        return;
    }
    for (int32 take = 0; take < kTakeCount; ++take) {
        if (value.get() != m_take[size_t(take)])
            continue;
        // The row is left out of drawing from now on, since a null take is skipped.
        if (destroyed)
            m_take[size_t(take)] = nullptr;
        else if (message == IDependent::kChanged)
            invalidateArea(kAdrTakeRows[take].rect);
        return;
    }
}

void TransportADRView::notify(CmObject* sender, int32 message)
{
    if (sentBy(sender, m_markerButton.get())) {
        OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext());
        // Acts when the value returns to 0, so the press alone opens nothing.
        if (m_markerButton->getValueObject()->getValue() == 0 && commands)
            commands->performCommand("Project", "Open Markers");
        return;
    }
    if (sentBy(sender, m_userAssignSwitch.get())) {
        // Switching off selects bank 0, not the bank that was active before.
        setUserAssignBank(m_directory.get(), m_userAssignSwitch->getValueObject()->getValue() == 0 ? 0 : kAdrBank);
        return;
    }
    if (sentBy(sender, m_transportSwitch.get())) {
        setTransportSetupValue(m_directory.get(), uint8(m_transportSwitch->getValueObject()->getValue()));
        return;
    }
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        if (!sentBy(sender, m_cueSwitches[size_t(cue)].get()))
            continue;
        // An off change needs no action. This also ends the calls that clearing the other switches
        // below can cause.
        if (m_cueSwitches[size_t(cue)]->getValueObject()->getValue() == 0)
            return;
        for (int32 other = 0; other < kCueCount; ++other) {
            if (other != cue)
                m_cueSwitches[size_t(other)]->getValueObject()->setValue(0);
        }
        m_selectedCue = cue;
        // Levels for all cues are already stored, so handing the pane another set is enough.
        updateCueLabels();
        return;
    }
    for (int32 index = 0; index < kUserAssignButtonCount; ++index) {
        UActionSwitch* control = m_userAssignButtons[size_t(index)];
        if (sender != control->getValueObject())
            continue;
        // Only the press starts the delay; the release is ignored. A second press within the delay
        // replaces the stored index.
        if (control->getValueObject()->getValue() == 1) {
            m_pressedUserAssignButton = index;
            m_commandTimer->start();
        }
        return;
    }
    TouchPanelView::notify(sender, message);
}

int32 TransportADRView::handleMessage(FMessage& message)
{
    // Sent when the assignments or the active bank change, so switch, labels and button area are
    // all refreshed. It ends here, while the two messages below also go on to the base.
    if (message.isMessage(kAdrUserAssignMessage)) {
        readUserAssignSwitch();
        refreshUserAssignButtons();
        invalidateArea(kAdrUserAssignArea);
        return 1;
    }
    if (message.isMessage(kAdrTransportMessage))
        m_transportSwitch->getValueObject()->setValue(getTransportSetupValue(m_directory.get()));
    // Compares the timer itself, because the message's name alone does not tell which timer fired.
    if (message.isMessage(kAdrTimerMessage) && m_commandTimer
        && message.getObject(kAdrTimerMessage) == m_commandTimer.get())
        runPressedCommand();
    return TouchPanelView::handleMessage(message);
}

// Drawing and touches.

String TransportADRView::takeText(Take take)
{
    IValue* value = m_take[size_t(take)];
    if (!value)
        return String();
    if (take == kTakeID && value->getValue() < kAdrFirstMarkerID)
        return String(kAdrMarkerIDAlone);
    String text(kAdrTakeRows[take].caption);
    text.append(valueString(value));
    return text;
}

void TransportADRView::drawUserAssignTexts(const URect& update)
{
    UDrawPort port(this);
    for (int32 index = 0; index < int32(m_userAssignButtons.size()); ++index) {
        const URect cell = userAssignCell(index);
        // The texts keep inside the button's edge: index 0 gets left 13, top 95 and a size of 81
        // by 60.
        const URect area = panelBox(cell.left + kAdrCellTextInset, cell.top + kAdrCellTextInset,
            kAdrCellWidth - 2 * kAdrCellTextInset, kAdrCellHeight - 2 * kAdrCellTextInset);
        if (!area.intersects(update))
            continue;
        char8 number[16] = {};
        // Buttons are numbered from 1, so index 0 is drawn as "U1".
        std::snprintf(number, sizeof(number), "U%d", int(index + 1));
        drawCommandButtonTexts(port, *m_userAssignButtons[size_t(index)], String(number), area,
            m_userAssignLabels[size_t(index)], area);
    }
}

void TransportADRView::drawTakeTexts(const URect& update)
{
    UDrawPort port(this);
    for (int32 take = 0; take < kTakeCount; ++take) {
        const URect& rect = kAdrTakeRows[take].rect;
        // Skips rows without a value, captions included, and rows outside the area to redraw.
        if (!m_take[size_t(take)] || !rect.intersects(update))
            continue;
        const String text = takeText(Take(take));
        // The dialogue alone may need several lines, so it is wrapped, and in white; the other
        // values are single green lines.
        if (take == kTakeDialog) {
            port.setFont(adrFont(kAdrTextSize, false, kAdrWhite));
            drawPanelTextWrapped(port, text.wideText(), rect, kAdrDialogueFlags);
            continue;
        }
        port.setFont(adrFont(kAdrTextSize, false, kAdrGreen));
        drawPanelText(port, text.wideText(), rect, kAdrLeft);
    }
}

void TransportADRView::drawPositionBar(const URect& update)
{
    // Without a positive length there is no position to show, and the division below would have no
    // valid divisor.
    if (!m_time || m_projectLength <= 0 || !kAdrPositionBar.intersects(update))
        return;
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_time.get()));
    if (!time)
        return;
    // Scales the time to the bar's 372 units: time 30 of length 120 gives 93, so the bar ends at
    // 14 + 93 = 107.
    const int32 right = kAdrPositionBar.left
        + int32(time->getTime() / m_projectLength * double(kAdrPositionBar.right - kAdrPositionBar.left));
    UDrawPort port(this);
    port.setBrush(UBrush(UColor(kAdrBarColour)));
    port.fillRect(Rect(kAdrPositionBar.left, kAdrPositionBar.top, right, kAdrPositionBar.bottom));
}

bool TransportADRView::draw(const URect& update)
{
    // The base draws first, so the page's texts and bar land on top of the background.
    TouchPanelView::draw(update);
    const URect area = update.isEmpty() ? URect(0, 0, kWidth, kHeight) : update;
    drawUserAssignTexts(area);
    drawTakeTexts(area);
    drawPositionBar(area);
    return true;
}

// The page takes every touch, so it returns true on all paths.
bool TransportADRView::onMouseDown(UPoint& p)
{
    NumKeyEdit* field = kAdrTimeField.pointInside(p) ? static_cast<NumKeyEdit*>(m_timeEdit.get()) : nullptr;
    ViewManager* manager = viewManager();
    // When the field already has the focus, the touch goes straight to the views below and
    // focusTouchedField is not called again.
    if (field && manager && manager->focusedEdit() == field) {
        UView::onMouseDown(p);
        return true;
    }
    // A touch outside the time field passes null here; if that call does not use up the touch, it
    // goes on to the switches and buttons.
    if (focusTouchedField(field))
        return true;
    UView::onMouseDown(p);
    return true;
}
