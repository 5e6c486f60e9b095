/*
 * Keeps a track-list tab in step with the host while it is active, and moves its rows by button,
 * drag or fling. activate takes the project, then its visibility object, then builds the rows;
 * deactivate lets project and visibility go again. Changes to the project or its tracks set the
 * rebuild mark or ask for a redraw, while a switch of project rebuilds at once. Scrolling runs on
 * two numbers: the whole target row, which counts as the first row, and the fractional position
 * that timer ticks ease towards it.
 */
#include "extension/panel/pages/tracklist/TrackListCommonView.h"

#include "extension/panel/base/ViewManager.h"
#include "extension/panel/shared/TrackVisibilityLink.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;
using TrackMixer::ITrackNode;
using TrackMixer::ITrackVisibility;

namespace {

constexpr const char8* kTrackListTimerMessage = "Timer";
constexpr const char8* kTrackListSoloListenMessage = "SoloListen";
constexpr const char8* kTrackListRecordValue = "record";
constexpr int32 kTrackListScrollStyle = USwitchBase::kRepeat;
template<class Interface>
bool answersTrackListFace(FUnknown* object)
{
    return OPtr<Interface>(adoptRef(queryInterfaceOf<Interface>(object))) != nullptr;
}

} // namespace

const URect TrackListCommonView::kScrollUpRect { 681, 50, 738, 82 };
const URect TrackListCommonView::kScrollDownRect { 739, 50, 795, 82 };

TrackListCommonView::TrackListCommonView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner)
    : TouchPanelView(viewManager, hostContext, model, displayManager, nullptr)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_projects(queryHostService<IHostProjectRegistry>(hostContext))
    , m_owner(owner)
{
}

TrackListCommonView::~TrackListCommonView()
{
    // Setup changes posted to the group while the page listened.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
    // m_registered becomes true only through m_projects, so the registry needs no null test here.
    if (m_registered)
        m_projects->removeProjectNotification(this);
    dropVisibility(true);
    if (m_scrollTimer)
        m_scrollTimer->stop();
}

tresult TrackListCommonView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

void TrackListCommonView::createContent()
{
    if (m_transport) {
        m_recordValue = m_transport->getValue(kTrackListRecordValue);
        if (m_recordValue)
            observe(m_recordValue);
    }
    m_scrollUp = adoptRef(new USwitch(kScrollUpRect, getPanelBitmap(*this, "tl_scrollup_btn"), kTrackListScrollStyle));
    m_scrollDown
        = adoptRef(new USwitch(kScrollDownRect, getPanelBitmap(*this, "tl_scrolldown_btn"), kTrackListScrollStyle));
    for (USwitch* button : { m_scrollUp.get(), m_scrollDown.get() }) {
        button->setTarget(this, 0);
        // adoptRef keeps the first reference for the member; this second one is for the view tree,
        // which takes over the reference of a view added to it.
        button->addRef();
        addSubview(button);
    }
    m_scrollTimer = adoptRef(new UTimer(this, 0, kScrollStepMs));
    m_scrollTimer->stop();
}

void TrackListCommonView::activate()
{
    readListenMode();
    TouchPanelView::activate();
    setSoloListenReceiver(m_directory.get(), true, this);
    m_rebuildNeeded = false;
    // The order matters: the visibility lookup uses m_project, and the rebuild comes last so that
    // the tab can ask isTrackFiltered and isTrackHidden about the new project.
    setProject(m_projects ? m_projects->getActiveProject() : nullptr);
    refreshTrackVisibility();
    rebuildTrackList();
    if (m_projects && m_projects->addProjectNotification(this) == kResultOk)
        m_registered = true;
    setIdleEnabled(true);
}

void TrackListCommonView::deactivate()
{
    setIdleEnabled(false);
    if (m_registered)
        m_projects->removeProjectNotification(this);
    m_registered = false;
    setProject(nullptr);
    dropVisibility(true);
    setSoloListenReceiver(m_directory.get(), false, this);
    stopScroll();
    TouchPanelView::deactivate();
    // The caches are keyed by bare node pointers that hold no reference, so an entry kept while
    // the tab is inactive could outlive its node.
    clearVisibilityCaches();
}

void TrackListCommonView::setProject(FUnknown* project)
{
    if (m_project)
        unobserve(m_project);
    m_project = project;
    if (m_project)
        observe(m_project);
}

void TrackListCommonView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!isActive() || !changed)
        return;
    if (message == IDependent::kChanged) {
        if (answersTrackListFace<IHostProject>(changed)) {
            if (changed == m_project)
                m_rebuildNeeded = true;
            return;
        }
        if (answersTrackListFace<ITrackNode>(changed) || answersTrackListFace<IValue>(changed))
            invalidatePanel();
        return;
    }
    if ((message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed)
        && (answersTrackListFace<ITrackNode>(changed) || answersTrackListFace<IValue>(changed)))
        m_rebuildNeeded = true;
}

int32 TrackListCommonView::handleMessage(FMessage& message)
{
    // The message must carry this tab's own timer and a scroll must be running, so a tick still
    // queued after stopScroll moves nothing.
    if (message.isMessage(kTrackListTimerMessage) && m_scrolling && m_scrollTimer
        && message.getObject(kTrackListTimerMessage) == m_scrollTimer.get())
        scrollStep();
    else if (message.isMessage(kTrackListSoloListenMessage)) {
        readListenMode();
        invalidatePanel();
    }
    return TouchPanelView::handleMessage(message);
}

void TrackListCommonView::scrollStep()
{
    // Each tick leaves three quarters of the distance: from 0 to 4 the position goes 1, 1.75,
    // 2.3125 and comes within 0.01 on the 21st tick, after about 420 ms. It is not set to the
    // target at the end.
    m_scrollPosition += (m_scrollTarget - m_scrollPosition) * kScrollEase;
    if (std::abs(m_scrollTarget - m_scrollPosition) <= kScrollStop)
        stopScroll();
    invalidatePanel();
}

bool TrackListCommonView::startScroll(int32 target)
{
    m_scrollTarget = target;
    m_scrolling = m_scrollTimer && m_scrollTimer->start();
    if (!m_scrolling)
        invalidatePanel();
    return m_scrolling;
}

void TrackListCommonView::stopScroll()
{
    if (m_scrollTimer)
        m_scrollTimer->stop();
    m_scrolling = false;
}

bool TrackListCommonView::draw(const URect& update)
{
    if (m_rebuildNeeded) {
        // Cleared before the rebuild, so a mark set while it runs is kept for the next pass.
        m_rebuildNeeded = false;
        rebuildTrackList();
    }
    return TouchPanelView::draw(update);
}

void TrackListCommonView::onIdle(const uint32*)
{
    // The project may have had no visibility object when last asked, so each idle pass asks again
    // until there is one.
    if (m_project && !m_visibility)
        refreshTrackVisibility();
    if (m_rebuildNeeded) {
        m_rebuildNeeded = false;
        rebuildTrackList();
    }
}

void TrackListCommonView::readListenMode()
{
    m_listenMode = getSoloListen(m_directory.get());
}

void TrackListCommonView::clearVisibilityCaches()
{
    m_filteredCache.clear();
    m_hiddenCache.clear();
}

void TrackListCommonView::refreshTrackVisibility()
{
    TrackVisibilityLink::follow(m_visibility, this, m_directory.get(), m_project);
}

void TrackListCommonView::dropVisibility(bool unregister)
{
    TrackVisibilityLink::drop(m_visibility, this, unregister);
}

bool TrackListCommonView::isTrackFiltered(KIV_Track* track)
{
    return cachedAnswer(m_filteredCache, track, true);
}

bool TrackListCommonView::isTrackHidden(KIV_Track* track)
{
    return cachedAnswer(m_hiddenCache, track, false);
}

bool TrackListCommonView::cachedAnswer(std::map<ITrackNode*, bool>& cache, KIV_Track* track, bool filtered)
{
    // This false is not cached, so the host is still asked once a visibility object is there.
    if (!track || !m_visibility || !track->hostTrack())
        return false;
    ITrackNode* node = track->hostTrack();
    if (auto cached = cache.find(node); cached != cache.end())
        return cached->second;
    // Only kResultOk counts as yes; any other result, a failure included, is cached as no.
    const bool yes = (filtered ? m_visibility->isFiltered(node) : m_visibility->isHidden(node)) == kResultOk;
    cache.emplace(node, yes);
    return yes;
}

void TrackListCommonView::setTrackHidden(KIV_Track* track, bool hide)
{
    if (!track || !m_visibility || !track->hostTrack())
        return;
    // A folder goes to the host with all it holds as one list, in one call. The caches are not
    // touched here: old answers stand until visibilityChanged empties them.
    if (track->kind() != KIV_Model::kFolderTrack) {
        m_visibility->setHidden(track->hostTrack(), hide);
        return;
    }
    std::vector<ITrackNode*> list;
    collectFolderTracks(list, track->hostTrack());
    m_visibility->setHiddenList(list.data(), int32(list.size()), hide);
}

void TrackListCommonView::collectFolderTracks(std::vector<ITrackNode*>& list, ITrackNode* track)
{
    QM_ASSERT(track, "a folder walk starts at a track");
    list.push_back(track);
    if (!track->isKind("folder"))
        return;
    // A nested folder is entered only if it answers to "track" as well. Folder F holding track A
    // and such a folder G with track B gives F, A, G, B.
    for (int32 index = 0; index < track->countChildren(); ++index)
        if (ITrackNode* child = track->getChild(index); child && child->isKind("track"))
            collectFolderTracks(list, child);
}

void TrackListCommonView::projectActivated(FUnknown* project)
{
    if (project == m_project)
        return;
    setProject(project);
    m_rebuildNeeded = false;
    refreshTrackVisibility();
    clearTrackList();
    rebuildTrackList();
}

void TrackListCommonView::projectDeactivated(FUnknown* project)
{
    // With no project m_project is null too, so a null argument would match without the first
    // test.
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    m_rebuildNeeded = false;
    refreshTrackVisibility();
    clearTrackList();
    rebuildTrackList();
}

void TrackListCommonView::projectClosed(FUnknown* project)
{
    if (!project || project != m_project)
        return;
    setProject(nullptr);
    m_rebuildNeeded = false;
    dropVisibility(false);
    clearTrackList();
    rebuildTrackList();
}

void TrackListCommonView::visibilityChanged(ITrackVisibility*, int32 code)
{
    if (code == kVisibilityGone)
        dropVisibility(true);
    else if (code != kVisibilityChanged)
        return;
    clearVisibilityCaches();
    invalidatePanel();
}

void TrackListCommonView::dragGrid(
    const UPoint& start, int32 pageRows, int32 rowPitch, const DragSamples::FlingRule& rule, FlingBase base)
{
    // Taken from the target, so a touch during an animation counts from the row it was heading
    // for, not the one passing by.
    const int32 touchRow = firstRow();
    // A running animation is frozen at its fractional position so the grid does not jump. At rest
    // the position is set to the exact row, since an ended animation may leave it up to 0.01 off.
    if (isScrolling())
        stopScroll();
    else
        setScrollPosition(firstRow());
    const double p0 = scrollPosition();
    IViewEventController* controller = viewEventController();
    DragSamples samples(kFlingWindowMs, controller ? controller->getTickCount() : 0, start.y);
    UPoint point = start;
    m_dragging = true;
    // The loop holds the thread while the touch lasts, so it reads the pointer and flushes the
    // display itself. A draw in between may rebuild the rows, so gridRows() and highestFirstRow()
    // are asked anew on each pass.
    while (tracking() && gridRows() > pageRows) {
        // With rows 40 pixels apart, a start at 5 and the pointer 60 pixels up, the position is 5
        // + 1.5 = 6.5.
        const double p = std::clamp(
            p0 - double(point.y - start.y) / rowPitch, -kDragOvershoot, highestFirstRow() + kDragOvershoot);
        if (p != scrollPosition()) {
            setScrollPosition(p);
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        getMousePos(point);
        samples.add(controller ? controller->getTickCount() : 0, point.y);
    }
    m_dragging = false;
    if (gridRows() <= pageRows) {
        invalidatePanel();
        return;
    }
    // Rounds to the nearest row: 6.5 gives 7, and an overshoot gives the end row, as -0.25 becomes
    // 0.25 and is cut to 0.
    const int32 restRow = int32(std::trunc(scrollPosition() + 0.5));
    const int32 row = samples.flingRow(rule, pageRows, base == kFromTouchRow ? touchRow : restRow, restRow);
    // A fling can point past either end, hence the limits; std::clamp needs highestFirstRow() to
    // be 0 or more.
    setScrollTarget(std::clamp(row, 0, highestFirstRow()));
    updateScrollButtons();
    startScroll(firstRow());
}

int32 TrackListCommonView::modifiers() const
{
    IValue* keys = displayManager() ? displayManager()->modifiers() : nullptr;
    return keys ? keys->getValue() : 0;
}

bool TrackListCommonView::scrollByButton(CmObject* sender)
{
    for (auto [button, step] : { std::pair { scrollUpButton(), -1 }, std::pair { scrollDownButton(), 1 } }) {
        if (button && sender == button->getValueObject() && button->getValueObject()->getValue() != 0) {
            scrollByRow(step);
            return true;
        }
    }
    return false;
}

void TrackListCommonView::scrollByRow(int32 step)
{
    // Steps count from the target, so quick presses add up: at position 2.4 on the way to 3, a
    // step down makes the target 4, and the running timer simply heads there.
    const int32 row = firstRow() + step;
    if (row < 0 || row > highestFirstRow())
        return;
    if (!isScrolling())
        setScrollPosition(firstRow());
    setScrollTarget(row);
    if (!isScrolling())
        startScroll(row);
    updateScrollButtons();
}

void TrackListCommonView::updateScrollButtons()
{
    if (scrollUpButton())
        scrollUpButton()->setValueEnabled(firstRow() > 0);
    if (scrollDownButton())
        scrollDownButton()->setValueEnabled(firstRow() < highestFirstRow());
}
