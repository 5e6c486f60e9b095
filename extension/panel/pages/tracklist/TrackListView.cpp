/*
 * Builds a page of radio rows, push buttons and popups over three tabs, and carries their choices
 * to the tabs, the mixer, the solo-listen setup and the project's track visibility. The current
 * mode lives in one integer value shared by two radio rows; a change reaches notify, and
 * modeChanged hands it to the tabs. Values observed on the host side report through update
 * instead. createContent has to run before activate, because activation attaches popups and
 * switches buttons that are made there. deactivate undoes the project, visibility and popup links,
 * and idle calls repeat the visibility lookup while a project has none.
 */
#include "extension/panel/pages/tracklist/TrackListView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/popups/ListBoxPopupWide.h"
#include "extension/panel/popups/PanelPopupNarrow.h"
#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/panel/pages/tracklist/TrackListFolderView.h"
#include "extension/panel/pages/tracklist/TrackListOverviewView.h"
#include "extension/panel/pages/tracklist/TrackListTrackView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/shared/TrackVisibilityLink.h"

#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_SoloListen.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <string>

using namespace Quillmark;
using TrackMixer::ITrackVisibility;

namespace {

constexpr const char8* kTrackListPageSoloListen = "SoloListen";
// soloChosen writes 1 here for AFL and 0 for PFL; syncSoloSelector reads it back the same way.
constexpr const char8* kTrackListPageListenPos = "listenPos";
constexpr int32 kTrackListRecordEnable = KIV_Track::kRecordEnable;

// Indexed by the mode value, so the order has to match the mode constants; the slot texts below
// follow the same order.
constexpr std::array<const char8*, TrackListView::kModeCount> kTrackListBackgroundNames { "tl_trackselect_back",
    "tl_back_mute", "tl_solo_back", "tl_trackarming_back", "tl_trackvisibility_back" };
constexpr std::array<const char8*, TrackListView::kModeCount> kTrackListSlotTexts { "Tr Select", "Mute", "Solo",
    "Tr Arming", "Tr Visibility" };

struct TrackListButtonSpec {
    // In page coordinates. Buttons inside a radio group are converted with trackListRelative,
    // single switches use it as it stands.
    URect rect;
    const char8* bitmap;
};
const std::array<TrackListButtonSpec, TrackListView::kTabCount> kTrackListTabButtons { {
    { { 5, 43, 61, 75 }, "tl_overview_btn" },
    { { 62, 43, 118, 75 }, "tl_folder_btn" },
    { { 119, 43, 176, 75 }, "tl_file_btn" },
} };
const URect kTrackListTabGroup { 5, 43, 176, 75 };
const std::array<TrackListButtonSpec, TrackListView::kModeCount> kTrackListModeButtons { {
    { { 192, 50, 249, 82 }, "tl_trackselect_btn" },
    { { 250, 50, 306, 82 }, "tl_mute_btn" },
    { { 307, 50, 363, 82 }, "tl_solo_btn" },
    { { 364, 50, 420, 82 }, "tl_trackarming_btn" },
    { { 421, 50, 478, 82 }, "tl_trackvisib_btn" },
} };
const URect kTrackListModeGroup { 192, 50, 478, 82 };
const std::array<TrackListButtonSpec, 3> kTrackListSoloButtons { {
    { { 495, 58, 551, 81 }, "tl_solo_btn_solo" },
    { { 552, 58, 608, 81 }, "tl_solo_btn_afl" },
    { { 609, 58, 665, 81 }, "tl_solo_btn_pfl" },
} };
const URect kTrackListSoloGroup { 495, 58, 665, 81 };
// A second row for the same five modes, bound to the same value as the mode buttons above.
const std::array<TrackListButtonSpec, TrackListView::kModeCount> kTrackListBottomButtons { {
    { { 9, 422, 98, 480 }, "tl_btn_radio_label_1" },
    { { 108, 422, 197, 480 }, "tl_btn_radio_label_2" },
    { { 207, 422, 296, 480 }, "tl_btn_radio_label_1" },
    { { 306, 422, 395, 480 }, "tl_btn_radio_label_2" },
    { { 405, 422, 494, 480 }, "tl_btn_radio_label_1" },
} };
const URect kTrackListBottomGroup { 9, 422, 494, 480 };
// The two arm buttons take the same rectangles as the first two solo buttons. modeChanged keeps
// them apart by showing the solo group in solo mode and this pair in record-arm mode.
const TrackListButtonSpec kTrackListArmAll { { 495, 58, 551, 81 }, "tl_trkarm_btn_all_rec_arm_on" };
const TrackListButtonSpec kTrackListDisarmAll { { 552, 58, 608, 81 }, "tl_trkarm_btn_all_rec_arm_off" };
const TrackListButtonSpec kTrackListTypeButton { { 486, 48, 546, 82 }, "tl_trackvisibility_btn_track_type_on" };
const TrackListButtonSpec kTrackListAgentButton { { 549, 48, 609, 82 }, "tl_trackvisibility_btn_agent" };
constexpr const char8* kTrackListTypeAllImage = "tl_trackvisibility_btn_track_type";
// The type button's rectangle drawn in by one pixel on each side; the agent popup's button
// rectangle below relates to its button in the same way.
const URect kTrackListTypePopupButton { 487, 49, 545, 81 };
const Point kTrackListAgentPopupAnchor { 221, 86 };
const URect kTrackListAgentPopupButton { 550, 49, 608, 81 };

// The type filters in the page's order: the host's name after "tr-filter:", the line of the
// type list and its colour ball (1 to 10).
struct TrackListFilterSpec {
    const char8* name;
    const char8* text;
    int32 ball;
};
// m_filters runs parallel to this table: the filter at an index belongs to the name, text and ball
// at that index.
constexpr std::array<TrackListFilterSpec, TrackListView::kFilterCount> kTrackListFilters { {
    { "tr-filter:audio", "Audio Tracks", 2 },
    { "tr-filter:instrument", "Instrument Tracks", 3 },
    { "tr-filter:sampler", "Sampler Tracks", 10 },
    { "tr-filter:midi", "MIDI Tracks", 4 },
    { "tr-filter:group", "Group Tracks", 5 },
    { "tr-filter:effect", "FX Tracks", 6 },
    { "tr-filter:vca", "VCA Fader Tracks", 8 },
    { "tr-filter:rewire", "ReWire Tracks", 9 },
    { "tr-filter:global_tracks", "Other Tracks", 7 },
} };
// Ball numbers count from 1, so this one is m_balls[0]. The filters above use 2 to 10, each once.
constexpr int32 kTrackListAllTypesBall = 1;

struct TrackListAgentSpec {
    const char8* text;
    const char8* agent;
};
// Indexed by the visibility action constants, so the order has to follow them. The last two have
// no agent name because runAgent sends them through the visibility history instead.
constexpr std::array<TrackListAgentSpec, 10> kTrackListAgents { {
    { "Show All Tracks", "ShowAll" },
    { "Show Only Selected Tracks", "ShowSelected" },
    { "Hide Selected Tracks", "HideSelected" },
    { "Show Tracks with Data", "ShowUsed" },
    { "Show Tracks with Data at the Cursor Position", "ShowPlaying" },
    { "Show Tracks with Data between the Locators", "ShowCycle" },
    { "Show Tracks with Selected Events", "ShowMarked" },
    { "Hide Muted Tracks", "HideMuted" },
    { "Undo Visibility Change", nullptr },
    { "Redo Visibility Change", nullptr },
} };

// Moves a page rectangle into its group's coordinates. The mute button { 250, 50, 306, 82 } in the
// group starting at (192, 50) becomes { 58, 0, 114, 32 }.
URect trackListRelative(const URect& rect, const URect& group)
{
    return URect(rect.left - group.left, rect.top - group.top, rect.right - group.left, rect.bottom - group.top);
}

void showTrackListControl(UView* view, bool shown)
{
    if (shown)
        view->show();
    else
        view->hide();
}

// Sets the value inside an edit guard that lasts until the function returns. Null is ignored,
// which armTracks relies on when it passes a track's host value unchecked.
void setTrackListValue(IValue* value, int32 to)
{
    if (!value)
        return;
    UValueEditGuard bracket(*value);
    value->setValueNotify(to, true);
}

} // namespace

TrackListView::TrackListView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelTabView(viewManager, hostContext, model, displayManager, nullptr, kTabCount)
    , m_mixer(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_projects(queryHostService<IHostProjectRegistry>(hostContext))
    , m_functionValue(adoptRef(new UIntValue(0, kModeCount - 1)))
    , m_soloValue(adoptRef(new UIntValue(kSolo, kPfl)))
{
}

TrackListView::~TrackListView()
{
    // Setup changes posted to the group while the page listened.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    // Still set when the page is destroyed without a deactivate; deactivate clears it, so the
    // notification is not removed twice.
    if (m_registered)
        m_projects->removeProjectNotification(this);
    dropVisibility(true);
    attachPopups(false);
    // The values are reference counted and may outlive the page, so they must not keep it as their
    // target.
    m_functionValue->setTarget(nullptr, 0, false);
    m_soloValue->setTarget(nullptr, 0, false);
}

// Adds the project notification interface to those the base class answers for.
tresult TrackListView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return TouchPanelTabView::queryInterface(iid, obj);
}

// The order matters: the slot values must exist before the label pane takes them, and the buttons
// and tabs before modeChanged shows, hides or updates them.
void TrackListView::createContent()
{
    if (TrackMixer::IMixerObject* mixer = m_mixer.mixerObject()) {
        // Stays null without a mixer value of this name. The solo selector then shows PFL whenever
        // listening is on.
        m_listenPos = mixer->findValue(kTrackListPageListenPos);
        if (m_listenPos)
            observe(m_listenPos);
    }
    for (int32 mode = 0; mode < kModeCount; ++mode)
        m_backgrounds[size_t(mode)] = getPanelBitmap(*this, kTrackListBackgroundNames[size_t(mode)]);
    m_typeOnImage = getPanelBitmap(*this, kTrackListTypeButton.bitmap);
    m_typeAllImage = getPanelBitmap(*this, kTrackListTypeAllImage);
    // The images are numbered from 1 and the array from 0, so ball 10 lands in m_balls[9].
    for (size_t ball = 0; ball < m_balls.size(); ++ball)
        m_balls[ball] = getPanelBitmap(*this, ("pulldown_color_ball_" + std::to_string(ball + 1)).c_str());
    // Asks the host for an integer value and observes it, so that its changes arrive in update.
    // The result is null when the host has none to give; the filter code checks m_allTypes for
    // that.
    auto makeValue = [this]() -> IPtr<IValue> {
        const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(m_directory.get());
        IPtr<IValue> value = made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
        if (value)
            observe(value.get());
        return value;
    };
    m_allTypes = makeValue();
    for (auto& slot : m_slotValues)
        slot = makeValue();
    createButtons();
    createPopups();
    createLabelPane();
    createTabs();
    // Connected once everything modeChanged touches exists; the direct call that follows applies
    // the initial mode.
    m_functionValue->setTarget(this, 0, false);
    modeChanged();
    TouchPanelTabView::createContent();
}

void TrackListView::createButtons()
{
    // Builds a group whose buttons share one value. The extra addRef before each addSubview is the
    // reference the parent keeps, since the local OPtr gives up its own at the end of its scope.
    // The returned pointer is therefore valid as long as the group stays in the page.
    auto radioRow = [this](const URect& frame, UValue* value, auto& buttons) -> URadioGroup* {
        OPtr<URadioGroup> group = adoptRef(new URadioGroup(frame, nullptr, value, 0, -1));
        for (const TrackListButtonSpec& spec : buttons) {
            OPtr<UBitmapCheckBox> button = UBitmapCheckBox::makeRadio(
                trackListRelative(spec.rect, frame), nullptr, nullptr, getPanelBitmap(*this, spec.bitmap));
            button->setWantsFocus(false);
            button->addRef();
            group->addSubview(button.get());
        }
        group->addRef();
        addSubview(group.get());
        return group.get();
    };
    radioRow(kTrackListTabGroup, tabValue(), kTrackListTabButtons);
    radioRow(kTrackListModeGroup, m_functionValue.get(), kTrackListModeButtons);
    m_soloGroup = radioRow(kTrackListSoloGroup, m_soloValue.get(), kTrackListSoloButtons);
    m_soloValue->setTarget(this, 0, false);
    // Makes a push switch whose value reports to notify. The page keeps its own reference besides
    // the one given to the view tree.
    auto button = [this](const TrackListButtonSpec& spec) {
        OPtr<USwitch> made = adoptRef(new USwitch(spec.rect, getPanelBitmap(*this, spec.bitmap), USwitchBase::kPush));
        made->getValueObject()->setTarget(this, 0, false);
        made->addRef();
        addSubview(made.get());
        return made;
    };
    m_armAll = button(kTrackListArmAll);
    m_disarmAll = button(kTrackListDisarmAll);
    m_typeButton = button(kTrackListTypeButton);
    m_agentButton = button(kTrackListAgentButton);
    // They stay disabled until refreshTrackVisibility finds a visibility object to work on.
    enableVisibilityButtons(false);
    // Shares m_functionValue with the mode buttons, so both rows show the same mode and a press in
    // either ends in modeChanged.
    radioRow(kTrackListBottomGroup, m_functionValue.get(), kTrackListBottomButtons);
}

// Creates the popups without adding them to a parent; attachPopups does that while the page is
// active.
void TrackListView::createPopups()
{
    m_typePopup = adoptRef(new PanelPopupNarrow(hostContext(), this));
    m_typePopup->setHoleRect(kTrackListTypePopupButton);
    m_agentPopup = adoptRef(new ListBoxPopupWide(this));
    m_agentPopup->setOrigin(kTrackListAgentPopupAnchor);
    m_agentPopup->setPopupRect(kTrackListAgentPopupButton);
}

// Gives each mode a slot with a fixed text and its own value. A slot value turning non-zero is how
// the pane asks for a mode, which update carries out.
void TrackListView::createLabelPane()
{
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 0));
    for (int32 slot = 0; slot < kModeCount; ++slot) {
        pane->setFirstText(uint8(slot), String(kTrackListSlotTexts[size_t(slot)]));
        pane->setValue(uint8(slot), m_slotValues[size_t(slot)].get(), LabelPane::kNameOnly);
    }
    setLabelPane(pane.get());
    pane->addRef();
    addSubview(pane.get());
    pane->hide();
}

void TrackListView::addTrackListTab(int32 id, TrackListCommonView* tab)
{
    QM_ASSERT(tab, "a track-list tab exists");
    // Set before the tab is added, so that it never joins the page without the current mode.
    tab->setFunctionMode(m_functionValue->getValue());
    m_tabs.push_back(tab);
    addTabAt(id, tab);
}

void TrackListView::createTabs()
{
    addTrackListTab(kOverviewTab, new TrackListOverviewView(viewManager(), hostContext(), model(), displayManager(), this));
    addTrackListTab(kFolderTab, new TrackListFolderView(viewManager(), hostContext(), model(), displayManager(), this));
    m_trackTab = new TrackListTrackView(viewManager(), hostContext(), model(), displayManager(), this);
    addTrackListTab(kTrackTab, m_trackTab);
}

// Switches tabs first, so that the zoom started by showTrack belongs to the tab on display.
void TrackListView::showTrackTab(int32 index, const URect& rect)
{
    if (!m_trackTab)
        return;
    switchTab(kTrackTab, false);
    m_trackTab->showTrack(index, rect);
}

UValue* TrackListView::soloValue() const
{
    return m_soloValue.get();
}

UBitmap* TrackListView::background() const
{
    // The value's range, 0 to kModeCount - 1, keeps this index inside the array.
    return m_backgrounds[size_t(m_functionValue->getValue())].get();
}

// Can be called repeatedly: the parent checks stop a second attach or detach from doing anything.
// Attaching adds a reference for the manager, and detaching releases it after a successful
// removal, so the counts stay balanced.
void TrackListView::attachPopups(bool attach)
{
    ViewManager* manager = viewManager();
    if (!manager)
        return;
    for (UView* popup : { static_cast<UView*>(m_typePopup.get()), static_cast<UView*>(m_agentPopup.get()) }) {
        if (attach && !popup->getParent()) {
            popup->addRef();
            manager->addSubview(popup);
        } else if (!attach && popup->getParent() == manager && manager->removeSubview(popup)) {
            popup->release();
        }
    }
}

void TrackListView::activate()
{
    TouchPanelTabView::activate();
    // Over every view of the panel, so that the lists open over the tabs.
    attachPopups(true);
    syncSoloSelector(true);
    // The project has to be set before the refresh, which looks up the visibility object for
    // m_project.
    setProject(m_projects ? m_projects->getActiveProject() : nullptr);
    refreshTrackVisibility();
    // Remembered only on success, so that a removal always pairs with a registration that worked.
    if (m_projects && m_projects->addProjectNotification(this) == kResultOk)
        m_registered = true;
    setSoloListenReceiver(m_directory.get(), true, this);
    setIdleEnabled(true);
}

void TrackListView::deactivate()
{
    setIdleEnabled(false);
    setSoloListenReceiver(m_directory.get(), false, this);
    if (m_registered)
        m_projects->removeProjectNotification(this);
    m_registered = false;
    setProject(nullptr);
    dropVisibility(true);
    // Both popups are closed before attachPopups takes them out of the view manager.
    m_typePopup->closeNow();
    m_agentPopup->buttonReleased(false);
    enableVisibilityButtons(false);
    attachPopups(false);
    TouchPanelTabView::deactivate();
}

void TrackListView::closePopups()
{
    TouchPanelTabView::closePopups();
    closePopupsAnimated();
}

void TrackListView::closePopupsAnimated()
{
    m_typePopup->closeOpen();
    if (m_agentPopup->isOpen())
        m_agentPopup->buttonReleased(true);
}

// Moves the observation from the old project to the new one. Null leaves the page without a
// project, which also stops the idle lookup.
void TrackListView::setProject(FUnknown* project)
{
    if (m_project)
        unobserve(m_project);
    m_project = project;
    if (m_project)
        observe(m_project);
}

bool TrackListView::draw(const URect& update)
{
    // Drawn before the base class draws, so that the background lies beneath the rest of the page.
    if (UBitmap* back = background()) {
        UDrawPort port(this);
        port.drawBitmapAt(back, Point(0, 0), 0);
    }
    return TouchPanelTabView::draw(update);
}

// Sorts changes by the value that sent them. The arm buttons act when their value becomes
// non-zero, the popup buttons when it returns to 0; senders not known here go to the base class.
void TrackListView::notify(CmObject* sender, int32 message)
{
    if (message != IDependent::kChanged)
        return;
    if (sender == m_functionValue.get())
        modeChanged();
    else if (sender == m_soloValue.get())
        soloChosen(m_soloValue->getValue());
    else if (sender == m_armAll->getValueObject() || sender == m_disarmAll->getValueObject()) {
        if (static_cast<UValue*>(sender)->getValue() != 0)
            armAll(sender == m_armAll->getValueObject());
    } else if (sender == m_typeButton->getValueObject()) {
        if (m_typeButton->getValueObject()->getValue() == 0)
            openTypePopup();
    } else if (sender == m_agentButton->getValueObject()) {
        if (m_agentButton->getValueObject()->getValue() == 0)
            openAgentPopup();
    } else
        TouchPanelTabView::notify(sender, message);
}

void TrackListView::modeChanged()
{
    closePopupsAnimated();
    const int32 mode = m_functionValue->getValue();
    showTrackListControl(m_soloGroup, mode == TrackListCommonView::kSoloMode);
    for (USwitch* arm : { m_armAll.get(), m_disarmAll.get() })
        showTrackListControl(arm, mode == TrackListCommonView::kRecordArmMode);
    for (USwitch* popupButton : { m_typeButton.get(), m_agentButton.get() })
        showTrackListControl(popupButton, mode == TrackListCommonView::kVisibilityMode);
    // Inactive tabs get the mode too, so a tab switched to later already shows the right one.
    for (TrackListCommonView* tab : m_tabs) {
        tab->setFunctionMode(mode);
        if (tab->isActive() && viewManager())
            viewManager()->invalidRect(URect());
    }
    invalidatePanel();
}

// Solo, AFL and PFL are spread over two host values: listening on or off, and the listen position.
// Choosing AFL writes position 1 and then listening 1; choosing Solo writes listening 0 and leaves
// the position alone.
void TrackListView::soloChosen(int32 choice)
{
    kiv_setup::IKIV_SoloListen* soloListen = getSoloListenSetup(m_directory.get());
    // The position goes first. Were listening switched on before it, a sync between the two writes
    // would read the old position and put the selector on the wrong button.
    if (choice != kSolo && m_listenPos) {
        const int32 wanted = choice == kAfl ? 1 : 0;
        if (m_listenPos->getValue() != wanted)
            m_listenPos->setValueNotify(wanted, true);
    }
    if (soloListen)
        soloListen->setValue(choice == kSolo ? 0 : 1);
}

// The reverse of soloChosen: listening off gives Solo, listening on gives AFL for a non-zero
// position and PFL otherwise. With compare set, a selector that already matches is left untouched;
// without a setup object nothing changes.
void TrackListView::syncSoloSelector(bool compare)
{
    kiv_setup::IKIV_SoloListen* soloListen = getSoloListenSetup(m_directory.get());
    if (!soloListen)
        return;
    int32 wanted = kSolo;
    if (soloListen->getValue() != 0)
        wanted = m_listenPos && m_listenPos->getValue() != 0 ? kAfl : kPfl;
    if (compare && m_soloValue->getValue() == wanted)
        return;
    m_soloValue->setValue(wanted);
    m_soloValue->setImmediate(true);
}

void TrackListView::armAll(bool arm)
{
    TArray<IPtr<KIV_Track>> tracks(0, 10);
    if (model() && model()->collectTracks(tracks, KIV_Model::kAllTracks, false))
        armTracks(tracks, arm);
}

// True only if the visibility object answers kResultOk. Without such an object or a host track,
// the folder counts as not hidden.
bool TrackListView::isFolderHidden(KIV_Track* track) const
{
    return m_visibility && track->hostTrack() && m_visibility->isHidden(track->hostTrack()) == kResultOk;
}

// Arms or disarms the tracks and, by calling itself, everything inside their folders. A hidden
// folder is skipped itself but its contents are not: for a hidden folder holding two audio tracks,
// the two tracks change and the folder keeps its state. A track reached twice simply gets the same
// value again.
void TrackListView::armTracks(TArray<IPtr<KIV_Track>>& tracks, bool arm)
{
    for (int32 index = 0; index < tracks.count(); ++index) {
        KIV_Track* track = tracks.at(index).get();
        const bool folder = track->kind() == KIV_Model::kFolderTrack;
        if (!folder || !isFolderHidden(track)) {
            if (KIV_Value* enable = track->value(kTrackListRecordEnable))
                setTrackListValue(enable->hostValue(), arm ? 1 : 0);
        }
        if (!folder || !model() || !track->hostTrack())
            continue;
        TArray<IPtr<KIV_Track>> inside(0, 10);
        model()->collectTracksUnder(*track->hostTrack(), inside, KIV_Model::kAllTracks, false);
        armTracks(inside, arm);
    }
}

void TrackListView::openTypePopup()
{
    // Serves as a test that filters are available; the entries themselves use the pointers already
    // held in m_filters.
    OPtr<TrackMixer::ITrackVisibilityValues> values
        = adoptRef(queryInterfaceOf<TrackMixer::ITrackVisibilityValues>(m_visibility));
    if (!values)
        return;
    m_typePopup->clear();
    m_typePopup->addEntry(String("All Track Types"), m_allTypes.get(), m_balls[kTrackListAllTypesBall - 1].get());
    m_typePopup->addLine();
    for (size_t index = 0; index < kTrackListFilters.size(); ++index)
        if (m_filters[index])
            m_typePopup->addEntry(
                String(kTrackListFilters[index].text), m_filters[index], m_balls[size_t(kTrackListFilters[index].ball - 1)].get());
    m_typePopup->open();
}

void TrackListView::openAgentPopup()
{
    m_agentTypes.clear();
    if (!m_visibility)
        return;
    for (int32 type = kShowAll; type <= kHideMuted; ++type)
        m_agentTypes.push_back(type);
    if (m_visibility->history(ITrackVisibility::kCanUndo) == kResultOk)
        m_agentTypes.push_back(kUndoVisibility);
    if (m_visibility->history(ITrackVisibility::kCanRedo) == kResultOk)
        m_agentTypes.push_back(kRedoVisibility);
    std::vector<String> texts;
    for (int32 type : m_agentTypes)
        texts.emplace_back(kTrackListAgents[size_t(type)].text);
    m_agentPopup->setItems(std::move(texts));
    m_agentPopup->buttonPressed();
}

void TrackListView::popupEvent(UView* popup)
{
    if (popup != m_agentPopup.get())
        return;
    const int32 line = m_agentPopup->chosen();
    // A line outside the list becomes -1, for which runAgent does nothing. The action is copied
    // out before the table is cleared.
    const int32 type = line >= 0 && line < int32(m_agentTypes.size()) ? m_agentTypes[size_t(line)] : -1;
    m_agentTypes.clear();
    if (m_visibility)
        runAgent(type);
    m_agentPopup->buttonReleased(true);
}

// The caller must have checked m_visibility, which is used here without a test.
void TrackListView::runAgent(int32 type)
{
    if (type >= kShowAll && type <= kHideMuted)
        m_visibility->performAgent(kTrackListAgents[size_t(type)].agent);
    else if (type == kUndoVisibility)
        m_visibility->history(ITrackVisibility::kUndo);
    else if (type == kRedoVisibility)
        m_visibility->history(ITrackVisibility::kRedo);
}

void TrackListView::update(FUnknown* changed, int32 message)
{
    TouchPanelTabView::update(changed, message);
    if (message != IDependent::kChanged || !changed)
        return;
    if (changed == m_listenPos) {
        // With listening off the selector shows Solo whatever the position is, so the change can
        // be ignored.
        kiv_setup::IKIV_SoloListen* soloListen = getSoloListenSetup(m_directory.get());
        if (soloListen && soloListen->getValue() != 0)
            syncSoloSelector(false);
        return;
    }
    if (changed == m_allTypes.get()) {
        if (m_allTypes->getValue() != 0) {
            setFilters(true);
            showTypeImage(true);
        } else if (allTrackTypesShown()) {
            setFilters(false);
            showTypeImage(false);
        }
        return;
    }
    for (size_t slot = 0; slot < m_slotValues.size(); ++slot) {
        if (changed != m_slotValues[slot].get())
            continue;
        if (m_slotValues[slot]->getValue() != 0) {
            // Reset so that the next press on the slot is a change again. The zero itself chooses
            // nothing, because of the test above.
            m_slotValues[slot]->setValueNotify(0, false);
            m_functionValue->setValueNotify(int32(slot), true);
        }
        return;
    }
    filterChanged(changed);
}

// Keeps the "All Track Types" value and the button image in step with the single filters. Empty
// places in m_filters cannot match, since update has already turned away a null sender.
void TrackListView::filterChanged(FUnknown* changed)
{
    if (m_filterGuard || std::find(m_filters.begin(), m_filters.end(), changed) == m_filters.end())
        return;
    const bool all = allTrackTypesShown();
    if (m_allTypes)
        m_allTypes->setValueNotify(all ? 1 : 0, true);
    showTypeImage(all);
}

void TrackListView::setFilters(bool on)
{
    // Holds off filterChanged while the filters pass through mixed states. When switching all on,
    // the first change would otherwise find the rest still off and set the all-types value back to
    // 0.
    m_filterGuard = true;
    for (IValue* filter : m_filters)
        if (filter)
            filter->setValueNotify(on ? 1 : 0, true);
    m_filterGuard = false;
}

// A missing filter counts as shown, so the result is also true when there are no filters at all.
bool TrackListView::allTrackTypesShown() const
{
    return std::all_of(
        m_filters.begin(), m_filters.end(), [](IValue* filter) { return !filter || filter->getValue() != 0; });
}

void TrackListView::showTypeImage(bool allShown)
{
    m_typeButton->setImage(allShown ? m_typeAllImage.get() : m_typeOnImage.get());
    invalidatePanel();
}

int32 TrackListView::handleMessage(FMessage& message)
{
    // An inactive page can skip this because activate syncs the selector itself. The base class
    // sees the message in either case.
    if (message.isMessage(kTrackListPageSoloListen) && isActive())
        syncSoloSelector(true);
    return TouchPanelTabView::handleMessage(message);
}

// Repeats the visibility lookup while there is a project without one, and in selection mode
// redraws the panel at intervals.
void TrackListView::onIdle(const uint32* milliseconds)
{
    if (m_project && !m_visibility)
        refreshTrackVisibility();
    if (m_functionValue->getValue() != TrackListCommonView::kSelectMode || !milliseconds)
        return;
    const int32 now = int32(*milliseconds);
    // A clock that has jumped back also redraws and restarts the interval: a last redraw at 5000
    // and a time of 200 give -4800. Otherwise more than kIdleRedrawMs must have passed.
    if (now - m_lastIdleRedraw < 0 || now - m_lastIdleRedraw > kIdleRedrawMs) {
        m_lastIdleRedraw = now;
        invalidatePanel();
    }
}

// When the link reports false, filters and buttons stay as they are. Otherwise the old filters are
// released before new ones are fetched, and the buttons are enabled according to whether a
// visibility object was found.
void TrackListView::refreshTrackVisibility()
{
    if (!TrackVisibilityLink::follow(m_visibility, this, m_directory.get(), m_project))
        return;
    dropFilters();
    if (m_visibility) {
        OPtr<TrackMixer::ITrackVisibilityValues> values
            = adoptRef(queryInterfaceOf<TrackMixer::ITrackVisibilityValues>(m_visibility));
        for (size_t index = 0; values && index < kTrackListFilters.size(); ++index) {
            m_filters[index] = values->getValue(kTrackListFilters[index].name);
            if (m_filters[index])
                observe(m_filters[index]);
        }
        const bool all = allTrackTypesShown();
        // This comes back through update without altering any filter: 1 is written when all are on
        // already, and 0 is ignored while one is off.
        if (m_allTypes)
            m_allTypes->setValueNotify(all ? 1 : 0, true);
        showTypeImage(all);
    }
    enableVisibilityButtons(m_visibility != nullptr);
}

void TrackListView::dropFilters()
{
    // Iterates by reference so that the array entry itself is cleared along with its observation.
    for (IValue*& filter : m_filters) {
        if (filter)
            unobserve(filter);
        filter = nullptr;
    }
}

// Gives up the visibility object together with its filters; unregister is passed on to the link,
// and projectClosed is the caller that passes false.
void TrackListView::dropVisibility(bool unregister)
{
    TrackVisibilityLink::drop(m_visibility, this, unregister);
    dropFilters();
}

void TrackListView::enableVisibilityButtons(bool on)
{
    m_typeButton->setValueEnabled(on);
    m_agentButton->setValueEnabled(on);
}

void TrackListView::projectActivated(FUnknown* project)
{
    if (project == m_project)
        return;
    setProject(project);
    refreshTrackVisibility();
    closePopupsAnimated();
}

void TrackListView::projectDeactivated(FUnknown* project)
{
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    refreshTrackVisibility();
    closePopupsAnimated();
}

// Unlike a deactivation, this drops the visibility directly instead of refreshing it. With
// m_project cleared, onIdle does not look for another one.
void TrackListView::projectClosed(FUnknown* project)
{
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    dropVisibility(false);
    closePopupsAnimated();
    enableVisibilityButtons(false);
}

// The project is kept, so the next idle call looks for a visibility object again and enables the
// buttons if it finds one.
void TrackListView::visibilityChanged(ITrackVisibility*, int32 code)
{
    if (code != kVisibilityGone)
        return;
    dropVisibility(true);
    closePopupsAnimated();
    enableVisibilityButtons(false);
    invalidatePanel();
}
