/*
 * Runs the marker tab: it lists the active project's markers in a scrolling grid, follows the play
 * position among them, and carries out the mark, filter, sort, scroll and marker function
 * controls. State changes mostly funnel into rebuildMarkerList, which clears the lists and refills
 * them in a fixed order: length, tracks, markers, sort, colours. Host changes arrive through
 * update and the project notifications, switches and the mode value through notify, popup choices
 * through popupEvent, timer ticks through handleMessage. createContent has to run before activate,
 * because the later methods use the switches, popups and knob flags without checking them.
 * Pointers and indices into the lists hold only until the next rebuild.
 */
#include "extension/panel/pages/transport/TransportMarkerView.h"

#include "extension/panel/pages/transport/TransportMarkerGeometry.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_CycleMarker.h"
#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_MarkerTrack.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"
#include "extension/model/KIV_Value.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/SetupAccessors.h"

#include "extension/device/encode/IUnitCommunication.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"

#include "base/core/object/IDependent.h"
#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;
using namespace TransportMarkerGeometry;

namespace {

// Serves twice in handleMessage: as the name of the message and as the key under which the message
// carries the timer that fired.
constexpr const char8* kTimerMessage = "Timer";
constexpr const char8* kLockAttribute = "lock";
constexpr const char8* kMarkerCategory = "Project";
constexpr const char8* kOpenMarkers = "Open Markers";
// The kind collectMarkerTracks asks the model for. The static casts from KIV_Track to
// KIV_MarkerTrack in this code rest on that request, so widening the kind would break them.
constexpr int32 kMarkerTrackKind = 5;
constexpr int32 kSwitchPush = 0;
constexpr int32 kSwitchRepeat = 8;
// The period given to the scroll animation's timer, in milliseconds: 20 makes about 50 steps a
// second.
constexpr int32 kAnimationMs = 20;

// The row picked in the popup is stored directly as m_typeFilter, so the order here has to match
// the filter's enumerators. The same holds for kSortNames and m_sortKey.
const char8* const kTypeNames[] { "All", "Markers", "Cycle Markers" };
const char8* const kSortNames[] { "ID", "Position", "Description" };
// Indexed by FunctionType, not by popup row: the popup may leave out the first three, and
// m_functions maps its rows back to functions.
const char8* const kFunctionNames[] { "Remove Marker", "Move to Cursor", "Move to Track", "Reassign Pos Marker",
    "Reassign Cycle Marker" };
// Stands in for an empty track name in the track popup, so that each track still gets a row.
constexpr const char8* kNamelessTrack = "---";

// The knob flags and their slots.
enum KnobFlag : int32 { kSelectFlag = 0,
    kLocateFlag = 1,
    kInvertSortFlag = 2,
    kAutoScrollFlag = 3 };
// Slots count places on the label pane, flags count entries of m_knobFlags, and the two differ:
// Invert Sort is flag 2 on slot 6, Auto Scroll is flag 3 on slot 7.
constexpr uint8 kSelectSlot = 0;
constexpr uint8 kLocateSlot = 1;
constexpr uint8 kInvertSortSlot = 6;
constexpr uint8 kAutoScrollSlot = 7;
constexpr uint8 kModeSlotFlag = 8;
constexpr uint32 kModeSlotStyle = 0x100;
constexpr uint8 kShownRow = 1;

// The text of the track's "name"; empty without one.
String trackName(KIV_Track& track)
{
    // The name value is looked up only while the track has a host track; otherwise the null goes
    // through to valueString.
    KIV_Value* name = track.hostTrack() ? track.value(KIV_Track::kName) : nullptr;
    return valueString(name ? name->hostValue() : nullptr);
}

} // namespace

bool TransportMarkerGeometry::isCycle(const KIV_Marker& marker)
{
    // Goes by the object's class, so a marker counts as a cycle marker exactly when it is a
    // KIV_CycleMarker or derived from it.
    return dynamic_cast<const KIV_CycleMarker*>(&marker) != nullptr;
}

String TransportMarkerGeometry::nameOf(KIV_Track* track)
{
    return track ? trackName(*track) : String();
}

TransportMarkerView::TransportMarkerView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "trans_back_marker")
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_projectAccess(queryHostService<IHostProjectRegistry>(hostContext))
{
}

// Undoes what may still be in force when the view is destroyed without a deactivate. The timer is
// tested because it exists only after createContent; m_projectListening is set only when
// m_projectAccess is there, so it guards that call as well.
TransportMarkerView::~TransportMarkerView()
{
    if (m_timer)
        m_timer->stop();
    if (m_projectListening)
        m_projectAccess->removeProjectNotification(this);
    if (m_activeTrackObject)
        unobserve(m_activeTrackObject);
    if (m_project)
        unobserve(m_project.get());
}

tresult TransportMarkerView::queryInterface(const FUID& iid, void** obj)
{
    // The notification interface is answered first because this class adds it to those of the
    // base; everything else is left to the base.
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

// The index counts the filtered and sorted list. The pointer is borrowed from m_markers, so don't
// keep it across rebuildMarkerList.
KIV_Marker* TransportMarkerView::marker(int32 index) const
{
    QM_ASSERT(index >= 0 && index < markerCount(), "a listed marker");
    return m_markers[size_t(index)].get();
}

// m_colours can be shorter than m_markers, since takeColours leaves it empty when the project
// gives no object list. Such markers get the default colour instead of an access out of range.
uint32 TransportMarkerView::markerColour(int32 index) const
{
    return index >= 0 && index < int32(m_colours.size()) ? m_colours[size_t(index)] : kDefaultColour;
}

// The largest valid m_topRow, with the last row at the bottom of the grid. A list that fits gives
// 0, and one row more than fits gives 1.
int32 TransportMarkerView::highestFirstRow() const
{
    return gridRows() < kVisibleRows + 1 ? 0 : gridRows() - kVisibleRows;
}

IValue* TransportMarkerView::knobFlag(int32 index) const
{
    QM_ASSERT(index >= 0 && index < int32(std::size(m_knobFlags)), "a knob flag of the tab");
    return m_knobFlags[index].get();
}

int32 TransportMarkerView::stripX(double time, int32 width) const
{
    // Without a length the positions have no place: everything stays at the strip's start.
    if (!(m_projectLength > 0))
        return 0;
    // Adding a half before floor rounds to the nearest pixel. For the locate bar the width is 780
    // - 16 = 764, so 30 s into a 120 s project gives 764 * 30 / 120 = 191.
    return int32(std::floor(double(width) * time / m_projectLength + 0.5));
}

// Hands the caller a reference of its own, which createContent adopts. The result is null without
// a transport, so users of these values have to test them.
IValue* TransportMarkerView::transportValue(const char8* name)
{
    return m_transport ? queryInterfaceOf<IValue>(m_transport->getValue(name)) : nullptr;
}

USwitch* TransportMarkerView::addSwitch(const URect& rect, const char8* bitmap, int32 style)
{
    auto* control = new USwitch(rect, getPanelBitmap(*this, bitmap), style);
    // Makes the switch report to notify, which tells the switches apart by their value objects.
    control->getValueObject()->setTarget(this, 0, false);
    addSubview(control);
    return control;
}

// The order matters: the radio group needs m_touchMode, the label pane needs the knob flags, and
// the first mode notification needs the label pane. Call it once, as the bitmaps are appended to
// m_bitmaps.
void TransportMarkerView::createContent()
{
    m_time = adoptRef(transportValue("time"));
    m_cycleStart = adoptRef(transportValue("cycleLeftTime"));
    m_cycleEnd = adoptRef(transportValue("cycleRightTime"));
    m_timeFormat = adoptRef(transportValue("timeFormat"));
    m_cycleOnLocate = adoptRef(transportValue("setCycleOnLocateMarker"));
    if (m_time)
        observe(m_time.get());
    if (m_timeFormat)
        observe(m_timeFormat.get());
    for (const char8* name : kBitmapNames)
        m_bitmaps.emplace_back(getPanelBitmap(*this, name));
    // The flags are observed so that a knob push reaches update, where Select and Locate act as
    // triggers and Invert Sort rebuilds the list.
    for (OPtr<IValue>& flag : m_knobFlags) {
        flag = makeOwnValue(0);
        observe(flag.get());
    }
    m_touchMode = adoptRef(new UIntValue(kSelectMode, kLocateMode));
    createButtons();
    createLabelPane();
    // Locate is the starting mode. It is set before this view becomes the value's target, and
    // notify is then called by hand, so modeChanged runs once with everything it uses in place.
    m_touchMode->setValueNotify(kLocateMode, true);
    m_touchMode->setTarget(this, 0, false);
    notify(m_touchMode.get(), IDependent::kChanged);
    m_timer = adoptRef(new UTimer(this, 0, kAnimationMs));
    // No animation is due yet, so the timer is held until a scroll needs it; its ticks would
    // otherwise drive stepAnimation.
    m_timer->stop();
    if (displayManager() && displayManager()->modifiers())
        observe(displayManager()->modifiers());
    m_strip = adoptRef(new UBitmap(Point(kStripWidth, kStripHeight), 0));
}

void TransportMarkerView::createButtons()
{
    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_markButton = addSwitch(kMarkButton, tessly ? "btn_tessly_mark_1" : "btn_lumbra_mark_1", kSwitchPush);
    m_trackButton = addSwitch(kTrackButton, "trans_btn_pulldown", kSwitchPush);
    m_typeButton = addSwitch(kTypeButton, "trans_btn_pulldown", kSwitchPush);
    m_sortButton = addSwitch(kSortButton, "trans_btn_pulldown", kSwitchPush);
    m_functionButton = addSwitch(kFunctionButton, "trans_btn_push_function", kSwitchPush);
    // The scroll switches have the repeat style, and notify acts on their pressed value; the push
    // switches act when their value returns to 0.
    m_scrollUp = addSwitch(kScrollUpButton, "trans_btn_scrollup", kSwitchRepeat);
    m_scrollDown = addSwitch(kScrollDownButton, "trans_btn_scrolldown", kSwitchRepeat);
    m_trackPopup = adoptRef(new ListBoxPopupSingle(this, kTrackPopupOrigin));
    m_trackPopup->setPopupRect(URect(kTrackButton));
    m_typePopup = adoptRef(new ListBoxPopupSingle(this, kTypePopupOrigin));
    m_typePopup->setPopupRect(URect(kTypeButton));
    m_sortPopup = adoptRef(new ListBoxPopupSingle(this, kSortPopupOrigin));
    m_sortPopup->setPopupRect(URect(kSortButton));
    m_functionPopup = adoptRef(new ListBoxPopupDouble(this, kFunctionPopupOrigin));
    m_functionPopup->setPopupRect(URect(kFunctionPopupAnchor));
    m_scrollBar = adoptRef(new ScrollBar(URect(kScrollBarArea)));
    auto* group = new URadioGroup(URect(kModeGroup), nullptr, m_touchMode.get(), 0, -1);
    for (const auto& [rect, bitmap] : { std::pair { kSelectRadio, "tl_btn_radio_label_1" },
             std::pair { kLocateRadio, "tl_btn_radio_label_2" } }) {
        // The radio places are given in panel coordinates, but children of the group are placed
        // relative to it. With the group at 9, 422 the Select radio becomes 0, 0, 89, 58 and the
        // Locate radio 99, 0, 188, 58.
        const Rect inGroup(rect.left - kModeGroup.left, rect.top - kModeGroup.top, rect.right - kModeGroup.left,
            rect.bottom - kModeGroup.top);
        OPtr<UBitmapCheckBox> radio
            = UBitmapCheckBox::makeRadio(URect(inGroup), nullptr, nullptr, getPanelBitmap(*this, bitmap));
        radio->setWantsFocus(false);
        // The group takes over a reference when the radio is added, while the local OPtr gives its
        // own up at the end of the loop body. Without this the group would be left with a dead
        // view.
        radio->addRef();
        group->addSubview(radio.get());
    }
    addSubview(group);
}

void TransportMarkerView::createLabelPane()
{
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 1));
    // Both mode slots are bound to flags rather than to m_touchMode: a push sets the flag, and
    // update clears it and switches the mode.
    for (auto [slot, flag, text] : { std::tuple { kSelectSlot, kSelectFlag, "Select" },
             std::tuple { kLocateSlot, kLocateFlag, "Locate" } }) {
        pane->slotData(slot).ledColor = kModeSlotFlag;
        pane->setFirstText(slot, utf8String(text));
        pane->setValue(slot, m_knobFlags[flag].get(), kModeSlotStyle);
    }
    for (auto [slot, text, icon] : { std::tuple { kInvertSortSlot, "Invert Sort", "label_icon_inv" },
             std::tuple { kAutoScrollSlot, "Auto Scroll", "label_icon_on" } }) {
        pane->setFirstText(slot, utf8String(text));
        pane->slotData(slot).secondIcon = getPanelBitmap(*this, icon);
        pane->slotData(slot).secondColor = kShownRow;
    }
    // Only Invert Sort gets its second value here. Auto Scroll's is set and cleared by
    // modeChanged, since it applies in Locate mode alone.
    pane->setSecondValue(kInvertSortSlot, m_knobFlags[kInvertSortFlag].get(), true);
    addSubview(pane.get());
    // One reference goes to the view tree and one to setLabelPane, besides the local one that ends
    // with this method.
    pane->addRef();
    setLabelPane(pane.get());
}

// The popups are children of the view manager, not of this view, so they have to be added and
// removed along with the tab. The parent tests make repeated calls harmless, and the reference
// taken on adding is released only after a successful removal. The members hold their own
// references, so the popups outlive being detached.
void TransportMarkerView::attachPopups(bool attach)
{
    ViewManager* manager = viewManager();
    if (!manager)
        return;
    for (ListBoxPopup* popup : { static_cast<ListBoxPopup*>(m_trackPopup.get()), static_cast<ListBoxPopup*>(m_typePopup.get()),
             static_cast<ListBoxPopup*>(m_sortPopup.get()), static_cast<ListBoxPopup*>(m_functionPopup.get()) }) {
        if (attach && !popup->getParent()) {
            popup->addRef();
            manager->addSubview(popup);
        } else if (!attach && popup->getParent() == manager && manager->removeSubview(popup)) {
            popup->buttonReleased(false);
            popup->release();
        }
    }
}

// Takes in popups that are still fading as well as open ones. rebuildMarkerList calls this first
// because the popups' rows stand for entries of the lists it is about to clear.
void TransportMarkerView::closePopups()
{
    for (ListBoxPopup* popup : { static_cast<ListBoxPopup*>(m_trackPopup.get()), static_cast<ListBoxPopup*>(m_typePopup.get()),
             static_cast<ListBoxPopup*>(m_sortPopup.get()), static_cast<ListBoxPopup*>(m_functionPopup.get()) }) {
        if (popup && (popup->isOpen() || popup->isFading()))
            popup->buttonReleased(true);
    }
}

void TransportMarkerView::activate()
{
    TouchPanelView::activate();
    attachPopups(true);
    // The project has to be set before rebuildMarkerList, which reads m_project. The explicit
    // rebuild below is needed because watchProject itself doesn't refresh the lists.
    watchProject(m_projectAccess ? m_projectAccess->getActiveProject() : nullptr);
    // The flag keeps a repeated activate from registering twice, and tells deactivate and the
    // destructor whether there is a registration to remove.
    if (m_projectAccess && !m_projectListening) {
        m_projectAccess->addProjectNotification(this);
        m_projectListening = true;
    }
    rebuildMarkerList();
    addNumericPadSetupReceiver(m_directory.get(), this);
    setIdleEnabled(true);
}

void TransportMarkerView::deactivate()
{
    setIdleEnabled(false);
    removeNumericPadSetupReceiver(m_directory.get(), this);
    // Letting go of the project and rebuilding empties the track and marker lists, so a hidden tab
    // holds no references to markers. The rebuild comes before attachPopups(false), so that open
    // popups are closed while they are still attached.
    if (m_project) {
        watchProject(nullptr);
        rebuildMarkerList();
    }
    if (m_projectListening) {
        m_projectAccess->removeProjectNotification(this);
        m_projectListening = false;
    }
    stopAnimation();
    attachPopups(false);
    TouchPanelView::deactivate();
}

// Moves the observation from the old project to the new one; null just ends it. Callers follow it
// with rebuildMarkerList, which fills the lists and finds the new active track object. The early
// return for the same project keeps observe and unobserve calls paired.
void TransportMarkerView::watchProject(FUnknown* project)
{
    if (project == m_project.get())
        return;
    if (m_project)
        unobserve(m_project.get());
    // The active track object belongs to the project being left, so its observation ends here too;
    // watchActiveTrackObject picks up the next one.
    if (m_activeTrackObject) {
        unobserve(m_activeTrackObject);
        m_activeTrackObject = nullptr;
    }
    m_project = project;
    if (m_project)
        observe(m_project.get());
    m_markButton->getValueObject()->setEnabled(m_project != nullptr);
}

void TransportMarkerView::projectActivated(FUnknown* project)
{
    // The project may already have been taken by activate; a second rebuild would only close
    // popups for nothing.
    if (project == m_project.get())
        return;
    watchProject(project);
    rebuildMarkerList();
}

void TransportMarkerView::projectDeactivated(FUnknown* project)
{
    // Only the watched project counts. If B is activated before A's deactivation arrives, the tab
    // is already on B, and the late call for A must not empty it.
    if (!project || project != m_project.get())
        return;
    watchProject(nullptr);
    rebuildMarkerList();
}

void TransportMarkerView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // m_activeTrackObject is a plain pointer, so it is forgotten as soon as its object announces
    // its end. Returning here also keeps the dying object from being queried below.
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        if (changed == m_activeTrackObject)
            m_activeTrackObject = nullptr;
        return;
    }
    if (message != IDependent::kChanged)
        return;
    if (changed == m_project.get() || (m_activeTrackObject && changed == m_activeTrackObject)) {
        rebuildMarkerList();
        return;
    }
    // The members hold IValue pointers while the sender comes as FUnknown, so its IValue face is
    // fetched before the identity comparisons.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    if (value.get() == m_time.get()) {
        // Repaints only when the bar moves by a pixel. In a project of 3600 s one of the 764 steps
        // is about 4.7 s, so most position changes cost no redraw here.
        const int32 offset = stripX(timeOf(m_time.get()), kStripWidth - kFlagWidth);
        if (offset != m_locateBarOffset) {
            m_locateBarOffset = offset;
            invalidatePanel();
        }
        // Runs even when the bar stays on its pixel, because the position can pass a marker
        // between two pixels.
        followPosition();
    } else if (value.get() == m_knobFlags[kSelectFlag].get() && value->getValue() != 0) {
        // Clears the flag so that the next push is a change again. This notifies once more, but
        // with the value 0, which fails the test above and ends the recursion. The mode change
        // then reaches modeChanged through notify.
        value->setValueNotify(0, true);
        m_touchMode->setValueNotify(kSelectMode, true);
    } else if (value.get() == m_knobFlags[kLocateFlag].get() && value->getValue() != 0) {
        value->setValueNotify(0, true);
        m_touchMode->setValueNotify(kLocateMode, true);
    } else if (value.get() == m_knobFlags[kInvertSortFlag].get()) {
        rebuildMarkerList();
    } else if (value.get() == m_timeFormat.get()) {
        invalidatePanel();
    } else if (displayManager() && value.get() == displayManager()->modifiers()) {
        // The modifiers affect only the grid, so the strip and the buttons aren't repainted.
        invalidateArea(URect(kListArea));
    }
}

void TransportMarkerView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    auto released = [sender](USwitch* control) {
        return control && sender == control->getValueObject() && control->getValueObject()->getValue() == 0;
    };
    auto pressed = [sender](USwitch* control) {
        return control && sender == control->getValueObject() && control->getValueObject()->getValue() != 0;
    };
    if (released(m_markButton.get())) {
        OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext());
        // The command is carried out only if the host reports it as available at that moment.
        if (commands && commands->getCommandState(kMarkerCategory, kOpenMarkers) == kResultOk)
            commands->performCommand(kMarkerCategory, kOpenMarkers);
    } else if (pressed(m_scrollUp.get()) && !m_dragging) {
        // The buttons are ignored during a drag, so two sources don't move the grid at once.
        scrollByButton(-1);
    } else if (pressed(m_scrollDown.get()) && !m_dragging) {
        scrollByButton(1);
    } else if (released(m_trackButton.get())) {
        openTrackPopup();
    } else if (released(m_typeButton.get()) || released(m_sortButton.get())) {
        const bool type = released(m_typeButton.get());
        ListBoxPopupSingle& popup = type ? *m_typePopup : *m_sortPopup;
        std::vector<String> texts;
        // The conditional works in this loop only because both arrays have the same length and so
        // the same type. With different lengths they would turn into pointers, which a range-for
        // can't walk.
        for (const char8* name : type ? kTypeNames : kSortNames)
            texts.push_back(utf8String(name));
        popup.setItems(std::move(texts));
        popup.select(type ? m_typeFilter : m_sortKey);
        popup.buttonPressed();
    } else if (released(m_functionButton.get())) {
        openFunctionPopup();
    } else if (sender == m_touchMode.get() && message == IDependent::kChanged) {
        modeChanged();
    }
}

// Forgetting the current marker first makes followPosition see a change and, in Locate mode, take
// the marker at the position as the touched one. In Select mode the touched marker stays at -1.
void TransportMarkerView::modeChanged()
{
    m_currentMarker = -1;
    m_touchedMarker = -1;
    if (LabelPane* pane = labelPane()) {
        if (m_touchMode->getValue() == kLocateMode)
            pane->setSecondValue(kAutoScrollSlot, m_knobFlags[kAutoScrollFlag].get(), true);
        else
            pane->clearSecondValue(kAutoScrollSlot);
    }
    followPosition();
    invalidatePanel();
}

void TransportMarkerView::openTrackPopup()
{
    std::vector<String> names;
    int32 active = -1;
    for (size_t index = 0; index < m_markerTracks.size(); ++index) {
        KIV_Track* track = m_markerTracks[index].get();
        String name = trackName(*track);
        // Nameless tracks must keep their row, since popupEvent uses the chosen row directly as an
        // index into m_markerTracks.
        names.push_back(name.isEmpty() ? utf8String(kNamelessTrack) : name);
        if (static_cast<KIV_MarkerTrack*>(track)->isActive())
            active = int32(index);
    }
    m_trackPopup->setItems(std::move(names));
    m_trackPopup->select(active);
    m_trackPopup->buttonPressed();
}

bool TransportMarkerView::trackLocked(KIV_Track* track) const
{
    return objectLocked(track ? static_cast<FUnknown*>(track->hostTrack()) : nullptr);
}

bool TransportMarkerView::objectLocked(FUnknown* object)
{
    // Locked unless the object answers its "lock" flag clear.
    OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(object));
    VariantValue lock;
    return !attributes || attributes->getAttribute(kLockAttribute, lock) == kResultOk;
}

// Offers only what can be done now. The marker functions need a touched marker in Locate mode or
// at least one selected marker in Select mode; the two reassign functions are listed in either
// case. With nothing selected, row 0 is the position reassignment and row 1 the cycle
// reassignment, which is why the rows are recorded in m_functions.
void TransportMarkerView::openFunctionPopup()
{
    m_functions.clear();
    bool onMarkers = m_touchMode->getValue() == kLocateMode && m_touchedMarker >= 0;
    for (int32 index = 0; !onMarkers && m_touchMode->getValue() == kSelectMode && index < markerCount(); ++index)
        onMarkers = isSelected(index);
    if (onMarkers) {
        m_functions.push_back(kRemoveMarker);
        m_functions.push_back(kMoveToCursor);
        // Moving to a track needs another marker track that isn't locked.
        const bool target = std::any_of(m_markerTracks.begin(), m_markerTracks.end(), [this](const IPtr<KIV_Track>& track) {
            return track.get() != m_activeMarkerTrack && !trackLocked(track.get());
        });
        if (target)
            m_functions.push_back(kMoveToTrack);
    }
    m_functions.push_back(kReassignPositionMarkers);
    m_functions.push_back(kReassignCycleMarkers);
    std::vector<String> texts;
    std::vector<bool> flags;
    for (FunctionType function : m_functions) {
        texts.push_back(utf8String(kFunctionNames[function]));
        // Marks the one entry whose choice leads to the second column, which chooseFunction fills
        // with the target tracks.
        flags.push_back(function == kMoveToTrack);
    }
    m_functionPopup->setFirstColumnItems(std::move(texts), std::move(flags));
    m_functionPopup->clearSecondColumn();
    m_functionPopup->buttonPressed();
}

void TransportMarkerView::popupEvent(UView* popup)
{
    if (popup == m_trackPopup.get()) {
        const int32 row = m_trackPopup->chosen();
        if (row >= 0 && row < int32(m_markerTracks.size()))
            static_cast<KIV_MarkerTrack*>(m_markerTracks[size_t(row)].get())->activate();
        m_trackPopup->buttonReleased(true);
        rebuildMarkerList();
    } else if (popup == m_typePopup.get() || popup == m_sortPopup.get()) {
        ListBoxPopupSingle& list = *static_cast<ListBoxPopupSingle*>(popup);
        // A negative row means nothing was chosen, and the previous filter or sort key stays.
        if (list.chosen() >= 0)
            (popup == m_typePopup.get() ? m_typeFilter : m_sortKey) = list.chosen();
        list.buttonReleased(true);
        rebuildMarkerList();
    } else if (popup == m_functionPopup.get()) {
        if (m_functionPopup->activeColumn() == 0)
            chooseFunction();
        else
            chooseMoveTarget();
    }
}

// Runs the chosen function and closes the popup, except for the move, which keeps it open and goes
// on to the target column. The row is resolved through m_functions before that is cleared, so a
// further event from the same opening finds no entry and just closes.
void TransportMarkerView::chooseFunction()
{
    const int32 row = m_functionPopup->firstChosen();
    if (!m_activeMarkerTrack || row < 0 || row >= int32(m_functions.size())) {
        m_functionPopup->buttonReleased(true);
        return;
    }
    const FunctionType function = m_functions[size_t(row)];
    m_functions.clear();
    if (function == kMoveToTrack) {
        m_moveTargets.clear();
        std::vector<String> names;
        // Skips tracks that can't be a target, so rows no longer match m_markerTracks;
        // m_moveTargets is filled in step with the names. Its pointers are borrowed, with the
        // references held by m_markerTracks.
        for (const IPtr<KIV_Track>& track : m_markerTracks) {
            const String name = trackName(*track);
            if (track.get() == m_activeMarkerTrack || trackLocked(track.get()) || name.isEmpty())
                continue;
            m_moveTargets.push_back(static_cast<KIV_MarkerTrack*>(track.get()));
            names.push_back(name);
        }
        // Can happen although the move was offered, as openFunctionPopup also counts nameless
        // tracks and a lock can be set meanwhile.
        if (m_moveTargets.empty()) {
            m_functionPopup->buttonReleased(true);
            return;
        }
        m_functionPopup->setSecondColumnItems(std::move(names));
        m_functionPopup->setActiveColumn(1);
        return;
    }
    runOnMarkers(function, nullptr);
    m_functionPopup->buttonReleased(true);
}

void TransportMarkerView::chooseMoveTarget()
{
    const int32 row = m_functionPopup->secondChosen();
    KIV_MarkerTrack* target = row >= 0 && row < int32(m_moveTargets.size()) ? m_moveTargets[size_t(row)] : nullptr;
    m_moveTargets.clear();
    // The lock is tested again because it can change while the popup is open. The target was
    // copied before m_moveTargets was cleared.
    if (m_activeMarkerTrack && target && !trackLocked(target))
        runOnMarkers(kMoveToTrack, target);
    m_functionPopup->buttonReleased(true);
}

// Needs m_activeMarkerTrack, which chooseFunction and chooseMoveTarget test before they get here.
// The target matters to kMoveToTrack alone.
bool TransportMarkerView::runFunction(FunctionType function, KIV_MarkerTrack* target)
{
    switch (function) {
    case kRemoveMarker:
        return m_activeMarkerTrack->removeMarkers();
    case kMoveToCursor:
        return m_activeMarkerTrack->moveMarkersToCursor();
    case kMoveToTrack:
        return m_activeMarkerTrack->moveMarkersToTrack(target);
    case kReassignPositionMarkers:
        return m_activeMarkerTrack->reassignMarkerIDs(false);
    case kReassignCycleMarkers:
        return m_activeMarkerTrack->reassignMarkerIDs(true);
    }
    return false;
}

// The track's functions are given no marker, so in Locate mode the touched marker is made the
// selection for the call and the user's selection is put back afterwards. With A selected and C
// touched, Remove Marker selects C, removes it, rebuilds, and selects A again. In Select mode, and
// for the reassign functions, the function runs on the selection as it stands.
void TransportMarkerView::runOnMarkers(FunctionType function, KIV_MarkerTrack* target)
{
    // Relies on the order of FunctionType: the functions up to kMoveToTrack act on markers, the
    // reassign ones after it on the whole track.
    const bool onTouched = function <= kMoveToTrack && m_touchMode->getValue() == kLocateMode;
    // A rebuild can shorten the list without resetting m_touchedMarker, so the index is checked
    // against the current count. Without a valid touched marker nothing is run, and the list is
    // only refreshed.
    if (!onTouched || m_touchedMarker < 0 || m_touchedMarker >= markerCount()) {
        if (!onTouched)
            runFunction(function, target);
        rebuildMarkerList();
        return;
    }
    // Remembers events rather than indices, since the rebuild below makes a new list in which
    // positions may have shifted. The pointers serve only as keys for comparison and aren't
    // dereferenced.
    std::set<IProjectObject*> selected;
    for (int32 index = 0; index < markerCount(); ++index) {
        if (isSelected(index))
            selected.insert(marker(index)->event());
    }
    marker(m_touchedMarker)->select(true, true);
    runFunction(function, target);
    rebuildMarkerList();
    // Sets each listed marker one way or the other, so the touched marker also loses its temporary
    // selection unless it was selected before.
    for (int32 index = 0; index < markerCount(); ++index)
        marker(index)->select(selected.count(marker(index)->event()) != 0, false);
}

bool TransportMarkerView::isSelected(int32 index) const
{
    IProjectObject* event = marker(index)->event();
    // A marker without an event counts as not selected.
    return event && event->isSelected();
}

void TransportMarkerView::collectMarkerTracks()
{
    TArray<IPtr<KIV_Track>> tracks;
    if (model())
        model()->collectTracks(tracks, kMarkerTrackKind, true);
    // Appends to the list, so it depends on rebuildMarkerList having cleared it. The first active
    // track becomes m_activeMarkerTrack; without one it stays null, and the marker functions are
    // then not run.
    for (const IPtr<KIV_Track>& track : tracks)
        m_markerTracks.push_back(track);
    for (const IPtr<KIV_Track>& track : m_markerTracks) {
        auto* markerTrack = static_cast<KIV_MarkerTrack*>(track.get());
        if (markerTrack->isActive()) {
            m_activeMarkerTrack = markerTrack;
            break;
        }
    }
}

void TransportMarkerView::collectMarkers()
{
    TArray<IPtr<KIV_Marker>> found;
    collectActiveMarkers(hostContext(), m_project.get(), found, false);
    for (const IPtr<KIV_Marker>& listed : found) {
        const bool cycle = isCycle(*listed);
        // Drops the kind that was not asked for; with the "All" filter neither half of the test
        // applies and both kinds are listed.
        if ((m_typeFilter == kPositionMarkers && cycle) || (m_typeFilter == kCycleMarkers && !cycle))
            continue;
        m_markers.push_back(listed);
    }
}

void TransportMarkerView::sortMarkers()
{
    auto after = [this](const KIV_Marker& a, const KIV_Marker& b) {
        if (m_sortKey == kSortById) {
            // By ID, position markers come before cycle markers, and IDs are compared only within
            // a kind. Marker 3, cycle marker 1 and marker 1 end up as marker 1, marker 3, cycle
            // marker 1.
            if (isCycle(a) != isCycle(b))
                return isCycle(a);
            return a.getID() > b.getID();
        }
        return a.name().compare(b.name()) > 0;
    };
    // For the position key nothing is sorted here: the markers stay in the order
    // collectActiveMarkers gave them.
    if (m_sortKey != kSortByPosition) {
        // An exchange sort: equal keys keep their order.
        for (size_t i = 0; i < m_markers.size(); ++i) {
            for (size_t j = i + 1; j < m_markers.size(); ++j) {
                if (after(*m_markers[i], *m_markers[j]))
                    std::swap(m_markers[i], m_markers[j]);
            }
        }
    }
    // Inversion turns the finished list around, so it applies to all three keys and, by ID, puts
    // the cycle markers first.
    if (m_knobFlags[kInvertSortFlag]->getValue() != 0)
        std::reverse(m_markers.begin(), m_markers.end());
}

// Adds one colour per marker in list order, so it has to run after sortMarkers for the indices to
// agree. A marker's own colour comes first, then the active track's, then the default.
void TransportMarkerView::takeColours()
{
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(m_project.get()));
    const OPtr<IHostObjectList> context = adoptRef(project ? project->getObjectList(0) : nullptr);
    if (!context)
        return;
    uint32 trackColour = kDefaultColour;
    if (m_activeMarkerTrack && m_activeMarkerTrack->hostTrack())
        trackColour = m_activeMarkerTrack->getColor(m_project.get());
    for (const IPtr<KIV_Marker>& listed : m_markers) {
        uint32 colour = 0;
        m_colours.push_back(listed->colour(context.get(), colour) ? colour : trackColour);
    }
}

// Keeps the observation on the project's current active marker track, so that its changes reach
// update and rebuild the list. The object is held without a reference, which is why update drops
// it when it is destroyed. Without a project the observation just ends.
void TransportMarkerView::watchActiveTrackObject()
{
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(m_project.get()));
    FUnknown* object = project ? project->getActiveMarkerTrack() : nullptr;
    if (object == m_activeTrackObject)
        return;
    if (m_activeTrackObject)
        unobserve(m_activeTrackObject);
    m_activeTrackObject = object;
    if (m_activeTrackObject)
        observe(m_activeTrackObject);
}

void TransportMarkerView::rebuildMarkerList()
{
    closePopups();
    m_markerTracks.clear();
    m_activeMarkerTrack = nullptr;
    m_markers.clear();
    m_colours.clear();
    m_projectLength = 0;
    m_locateBarOffset = 0;
    if (m_project) {
        if (OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(m_project.get())))
            m_projectLength = length->getLength();
        // Needs m_projectLength, which is therefore read first. The width leaves out one flag's
        // width, as in update, so both compute the same offset.
        m_locateBarOffset = m_time ? stripX(timeOf(m_time.get()), kStripWidth - kFlagWidth) : 0;
        // The tracks come before the markers' colours, because takeColours falls back on the
        // active track found here.
        collectMarkerTracks();
        collectMarkers();
        sortMarkers();
        takeColours();
    }
    m_trackButton->getValueObject()->setEnabled(m_markerTracks.size() > 1);
    // A shorter list can leave the top row past its end. It is pulled back, and a running
    // animation is stopped, since it belongs to the old place.
    if (m_topRow > highestFirstRow()) {
        m_topRow = highestFirstRow();
        stopAnimation();
    }
    enableScrollButtons();
    if (isActive()) {
        followPosition();
        markStripDirty();
        invalidatePanel();
    }
    watchActiveTrackObject();
    // A locked active track can't be changed, so the function button is disabled and a function
    // popup still on show is closed.
    const bool locked = objectLocked(m_activeTrackObject);
    m_functionButton->getValueObject()->setEnabled(!locked);
    if (locked && (m_functionPopup->isOpen() || m_functionPopup->isFading()))
        m_functionPopup->buttonReleased(true);
}

// Must follow each change of m_topRow or of the row count. For a list that fits, both limits are 0
// and both buttons are off.
void TransportMarkerView::enableScrollButtons()
{
    m_scrollUp->getValueObject()->setEnabled(m_topRow > 0);
    m_scrollDown->getValueObject()->setEnabled(m_topRow < highestFirstRow());
}

// Finds the nearest marker at or before the position and makes it the current one. In Locate mode
// it also becomes the touched marker, and with Auto Scroll on the grid is moved to show it. It
// returns early if the current marker is unchanged, so frequent time updates stay cheap.
void TransportMarkerView::followPosition()
{
    const bool timed = m_time != nullptr;
    const double t = timed ? timeOf(m_time.get()) : 0;
    int32 best = -1;
    // Starting from the project's length means that with length 0 no marker qualifies. The strict
    // comparison lets the first of several equally near markers win.
    double bound = m_projectLength;
    for (int32 index = 0; timed && index < markerCount(); ++index) {
        const double d = t - marker(index)->position();
        if (d >= 0 && d < bound) {
            best = index;
            bound = d;
        }
    }
    // On a tie the current marker is kept, so the highlight doesn't jump. With markers at 10, 20
    // and 20 and the position at 25, the loop picks index 1 at distance 5; if index 2 was current,
    // its distance is also 5 and it stays.
    if (best >= 0 && m_currentMarker >= 0 && m_currentMarker < markerCount() && m_currentMarker != best) {
        const double d = t - marker(m_currentMarker)->position();
        if (d >= 0 && d <= bound)
            best = m_currentMarker;
    }
    if (best == m_currentMarker)
        return;
    m_currentMarker = best;
    if (m_touchMode->getValue() == kLocateMode) {
        m_touchedMarker = m_currentMarker;
        if (m_knobFlags[kAutoScrollFlag]->getValue() != 0) {
            // Scrolls no further than needed: a row above the window becomes its first row, a row
            // below it becomes its last, and a visible row moves nothing.
            const int32 row = m_touchedMarker / kColumns;
            int32 top = m_topRow;
            if (row < top)
                top = row;
            else if (row >= top + kVisibleRows)
                top = row - (kVisibleRows - 1);
            // m_topRow takes its final value at once, and the animation only covers the way from
            // the old row. An inactive tab jumps without animation.
            if (top != m_topRow && isActive()) {
                markStripDirty();
                const double from = m_topRow;
                m_topRow = top;
                startAnimation(from);
            } else {
                m_topRow = top;
            }
            enableScrollButtons();
        }
    }
    if (isActive())
        invalidatePanel();
}

int32 TransportMarkerView::handleMessage(FMessage& message)
{
    // Compares the timer object as well as the message name, so another timer's ticks still reach
    // the base.
    if (message.isMessage(kTimerMessage) && m_timer && message.getObject(kTimerMessage) == m_timer.get()) {
        stepAnimation();
        return 0;
    }
    return TouchPanelView::handleMessage(message);
}

void TransportMarkerView::onIdle(const uint32* tick)
{
    if (m_project) {
        // Polls the length because the strip's scale depends on it; a change repaints even if no
        // notification came through update.
        OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(m_project.get()));
        const double now = length ? length->getLength() : 0;
        if (now != m_projectLength) {
            m_projectLength = now;
            markStripDirty();
            invalidatePanel();
        }
    }
    if (m_touchMode->getValue() != kSelectMode || !tick)
        return;
    // In Select mode the panel is repainted once more than 500 ms have passed: after a redraw at
    // 1000, a tick of 1500 does nothing and 1501 redraws. A tick below the stored one means the
    // counter started over; redrawing then stores the new tick and keeps the unsigned difference
    // meaningful.
    if (*tick < m_lastBlinkRedraw || *tick - m_lastBlinkRedraw > kSelectRedrawMs) {
        m_lastBlinkRedraw = *tick;
        invalidatePanel();
    }
}
