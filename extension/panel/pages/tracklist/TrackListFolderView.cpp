/*
 * Shows one level of the folder tree at a time as a grid of tiles. m_path decides which level that
 * is: the layout, hit testing, drawing and collected rows switch on whether it is empty. Opening
 * or leaving a folder changes the path first, rebuilds the rows from the model and then starts a
 * zoom on the inherited scroll timer. While a zoom runs, handleMessage advances its progress, draw
 * lays it over the finished new level, and presses and notifications go to the common view.
 * Presses run as nested loops inside onMouseDown, which recheck that the tab is active and the
 * button is up before they act.
 */
#include "extension/panel/pages/tracklist/TrackListFolderView.h"

#include "extension/panel/base/ViewManager.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_FolderTrack.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;
using TrackMixer::ITrackNode;

namespace {

// Modifier bit of the drag-scroll.
constexpr int32 kFolderDragModifier = 1;
// Serves both as the name of the timer message and as the key under which the message carries its
// timer.
constexpr const char8* kFolderTabTimer = "Timer";
constexpr int32 kFolderZoomMs = 250;
constexpr uint32 kFolderListGround = 0xFF000000;
constexpr uint32 kLeavingVeil = 0xFF1E1D1D;
const Point kFolderArrowAt { 356, 171 };
const Point kTopArrowAt { 356, 133 };
// Has to match the top left of kHeaderRect, since the header is drawn at this point but pressed by
// that rectangle.
const Point kHeaderOrigin { 8, 87 };
const Point kFolderIconAt { 6, 6 };

// The order is that of FolderBitmap, which indexes m_bitmaps. Entries 3 to 5 repeat entries 0 to 2
// for an unavailable folder, so adding kOffFolderOff moves from one group to the other.
constexpr std::array<const char8*, 10> kFolderTabBitmaps { "tl_btn_folder_off", "tl_btn_folder_on",
    "tl_btn_folder_tab_on", "tl_btn_off_folder_off", "tl_btn_off_folder_on", "tl_btn_off_folder_tab_on",
    "tl_btn_upstairs_off", "tl_btn_upstairs_on", "tl_icon_folder_close", "tl_icon_folder_open" };

// Null when the track, its value at that position or the host value is missing, so callers need a
// single test.
IValue* folderValue(KIV_Track* track, int32 position)
{
    KIV_Value* value = track ? track->value(position) : nullptr;
    return value ? value->hostValue() : nullptr;
}

// This test is also what makes the cast to KIV_FolderTrack in openFolder valid. A null track is no
// folder.
bool isFolder(KIV_Track* track)
{
    return track && track->kind() == KIV_Model::kFolderTrack;
}

// One edit that sets the value to 1 minus its value.
void toggleValue(IValue* value)
{
    if (!value)
        return;
    // The guard lives until the function returns, so the change below falls inside its edit. The
    // value goes from 0 to 1 and from 1 to 0; 0.25 would become 0.75.
    UValueEditGuard bracket(*value);
    value->setValueNotify(1 - value->getValue(), true);
}

URect tileRect(const Point& origin)
{
    return URect(origin.x, origin.y, origin.x + TrackListTrackView::kTileWidth,
        origin.y + TrackListTrackView::kTileHeight);
}

} // namespace

// The list starts at y 160, three pixels under the header row's bottom at 157, and the scroll bar
// spans the same 160 to 394.
const URect TrackListFolderView::kFolderListArea { 5, 160, 795, 394 };
const URect TrackListFolderView::kFolderScrollBarRect { 796, 160, 800, 394 };
const URect TrackListFolderView::kHeaderRect { 8, 87, 99, 157 };
const URect TrackListFolderView::kUpRect { 107, 87, 198, 157 };

TrackListFolderView::TrackListFolderView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner)
    : TrackListTrackView(viewManager, hostContext, model, displayManager, owner)
    , m_folderScrollBar(kFolderScrollBarRect)
{
}

TrackListFolderView::~TrackListFolderView() = default;

void TrackListFolderView::createContent()
{
    // The drawing code tests each of these bitmaps for null, so an absent one just leaves its part
    // undrawn.
    for (size_t bitmap = 0; bitmap < m_bitmaps.size(); ++bitmap)
        m_bitmaps[bitmap] = getPanelBitmap(*this, kFolderTabBitmaps[bitmap]);
    TrackListTrackView::createContent();
}

URect TrackListFolderView::listArea() const
{
    // Read from the path at each call, so code that changes m_path has to set the scroll position
    // and buttons again afterwards, as openFolder and leaveFolder do.
    return m_path.empty() ? kListArea : kFolderListArea;
}

int32 TrackListFolderView::visibleRows() const
{
    return m_path.empty() ? kVisibleRows : kFolderVisibleRows;
}

// The pointer is borrowed from m_path. Fetch it again after the path is popped or rebuilt, as
// resolvePath may put another object for the same host track in its place.
KIV_FolderTrack* TrackListFolderView::currentFolder() const
{
    return m_path.empty() ? nullptr : m_path.back().get();
}

void TrackListFolderView::deactivate()
{
    // Clearing both flags ends a zoom at once. The level it leads to is already built, so the next
    // draw shows it at full size.
    m_opening = false;
    m_leaving = false;
    TrackListTrackView::deactivate();
}

void TrackListFolderView::clearTrackList()
{
    // The path goes first so that the inherited code already sees the top-level layout.
    m_path.clear();
    TrackListTrackView::clearTrackList();
}

// Looks up each folder of the path again, outermost first, among the folders under the one found
// before it. The match is by host track, and the entry is replaced by the object the model
// supplies now. The first miss ends the walk: with A, B and C open and B gone, the path becomes
// just A.
void TrackListFolderView::resolvePath()
{
    std::vector<IPtr<KIV_FolderTrack>> resolved;
    ITrackNode* parent = nullptr;
    for (const IPtr<KIV_FolderTrack>& entry : m_path) {
        TArray<IPtr<KIV_Track>> candidates(0, 10);
        if (!model())
            break;
        if (parent)
            model()->collectTracksUnder(*parent, candidates, KIV_Model::kFolderTrack, false);
        else
            model()->collectTracks(candidates, KIV_Model::kFolderTrack, false);
        KIV_FolderTrack* found = nullptr;
        // The cast relies on the candidates having been collected with kFolderTrack as the wanted
        // kind.
        for (int32 index = 0; index < candidates.count() && !found; ++index)
            if (candidates.at(index)->hostTrack() == entry->hostTrack())
                found = static_cast<KIV_FolderTrack*>(candidates.at(index).get());
        if (!found)
            break;
        resolved.emplace_back(found);
        parent = found->hostTrack();
    }
    // A shorter path means another level is now shown, for which the old scroll row has no
    // meaning. The sizes must be compared before the move below replaces m_path.
    if (resolved.size() < m_path.size())
        setScrollTarget(0);
    m_path = std::move(resolved);
}

void TrackListFolderView::rebuildTrackList()
{
    // Must come first, because currentFolder below decides whose children are collected.
    resolvePath();
    // The current observations are moved out and passed with the empty new sets to observeTrack
    // for every shown track. All four sets then go to replaceObservations.
    std::set<FUnknown*> oldTracks = std::move(observedTracks());
    std::set<FUnknown*> oldValues = std::move(observedValues());
    std::set<FUnknown*> newTracks;
    std::set<FUnknown*> newValues;
    TArray<IPtr<KIV_Track>> collected(0, 10);
    if (KIV_FolderTrack* folder = currentFolder()) {
        // The open folder is not among the rows, but the header draws its state, so it has to be
        // observed as well.
        observeTrack(folder, oldTracks, oldValues, newTracks, newValues);
        if (model() && folder->hostTrack())
            model()->collectTracksUnder(*folder->hostTrack(), collected, KIV_Model::kAllTracks, false);
    } else if (model()) {
        model()->collectTracks(collected, KIV_Model::kAllTracks, false);
    }
    rows().clear();
    for (int32 index = 0; index < collected.count(); ++index) {
        KIV_Track* next = collected.at(index).get();
        // Folders are let in beside the kinds that the track tab shows.
        if (!isShownKind(next->kind()) && !isFolder(next))
            continue;
        rows().push_back(collected.at(index));
        observeTrack(next, oldTracks, oldValues, newTracks, newValues);
    }
    replaceObservations(oldTracks, oldValues, newTracks, newValues);
    // The rows may have become fewer, so this runs after they are refilled. With first row 5 and a
    // new limit of 2, the grid moves to row 2.
    setScrollTarget(std::min(firstRow(), highestFirstRow()));
    updateScrollButtons();
    clearVisibilityCaches();
    invalidatePanel();
}

void TrackListFolderView::drawTile(UDrawDevice& port, int32 index, const Point& origin)
{
    KIV_Track* tile = track(index);
    if (!isFolder(tile)) {
        TrackListTrackView::drawTile(port, index, origin);
        return;
    }
    // A pressed tab wins over a pressed tile. For an unavailable folder the offset of 3 is added
    // below, so kFolderOn (1) becomes kOffFolderOn (4).
    int32 back = index == m_pressedTab ? kFolderTabOn : index == pressedTile() ? kFolderOn
                                                                               : kFolderOff;
    if (isUnavailable(tile))
        back += kOffFolderOff;
    if (UBitmap* bitmap = m_bitmaps[size_t(back)].get())
        port.drawBitmapAt(bitmap, origin, 0);
    if (UBitmap* icon = m_bitmaps[kFolderClosed].get())
        port.drawBitmapAt(icon, Point(origin.x + kFolderIconAt.x, origin.y + kFolderIconAt.y), 0);
    drawTileDetails(port, tile, origin);
}

void TrackListFolderView::drawHeader(UDrawDevice& port)
{
    KIV_FolderTrack* folder = currentFolder();
    // Adding 1 works because the pressed bitmap directly follows the unpressed one in both groups:
    // an unavailable, pressed folder gives 3 + 1, kOffFolderOn.
    const int32 back = (!folder || isUnavailable(folder) ? kOffFolderOff : kFolderOff) + (m_headerPressed ? 1 : 0);
    if (UBitmap* bitmap = m_bitmaps[size_t(back)].get())
        port.drawBitmapAt(bitmap, kHeaderOrigin, 0);
    if (UBitmap* icon = m_bitmaps[kFolderOpen].get())
        port.drawBitmapAt(icon, Point(kHeaderOrigin.x + kFolderIconAt.x, kHeaderOrigin.y + kFolderIconAt.y), 0);
    if (folder)
        drawTileDetails(port, folder, kHeaderOrigin);
}

bool TrackListFolderView::draw(const URect& update)
{
    // Goes to the common view's draw, past the track tab's, because the grid and scroll bar below
    // have other rectangles at each level.
    TrackListCommonView::draw(update);
    UDrawPort port(this);
    Rect overlap;
    if (m_path.empty()) {
        if (Rect::getIntersection(update, kListArea, overlap))
            drawGrid(port, kTopArrowAt);
        if (Rect::getIntersection(update, kScrollBarRect, overlap))
            drawScrollBar(port, scrollBar());
    } else {
        if (Rect::getIntersection(update, kHeaderRect, overlap))
            drawHeader(port);
        if (Rect::getIntersection(update, kUpRect, overlap))
            if (UBitmap* up = m_bitmaps[size_t(m_upPressed ? kUpOn : kUpOff)].get())
                port.drawBitmapAt(up, Point(kUpRect.left, kUpRect.top), 0);
        if (Rect::getIntersection(update, kFolderListArea, overlap)) {
            // The ground has to be filled before the grid, or it would cover the tiles.
            port.setBrush(UBrush(UColor(kFolderListGround)));
            port.fillRect(kFolderListArea);
            drawGrid(port, kFolderArrowAt);
        }
        if (Rect::getIntersection(update, kFolderScrollBarRect, overlap))
            drawScrollBar(port, m_folderScrollBar);
    }
    // Comes last so that the zoom lies over the finished level. At most one flag is set, since
    // neither zoom starts while the other runs.
    if (m_opening)
        drawOpening(port);
    else if (m_leaving)
        drawLeaving(port);
    return true;
}

void TrackListFolderView::drawOpening(UDrawDevice& port)
{
    Rect saved;
    port.getClipRect(saved);
    // The clip is widened to the whole view for the frame and put back afterwards. At half time
    // the frame has gone 1 - 0.5^3 = 0.875 of the way, while 1 - 0.5^8 is still about 0.996; that
    // second factor drops mainly near the end.
    port.setClipRect(getClientRect());
    drawZoomFrame(port, kFolderListArea, kFolderListGround, 1 - std::pow(m_openingProgress, 8),
        easedRect(m_openingFrom, kFolderListArea, 1 - std::pow(1 - m_openingProgress, 3)));
    port.setClipRect(saved);
}

void TrackListFolderView::drawLeaving(UDrawDevice& port)
{
    Rect saved;
    port.getClipRect(saved);
    // The rectangles stay in the order tile, list area, and the fraction falls from 1 to 0
    // instead: at half time 0.5^3 = 0.125 of the way is left.
    port.setClipRect(getClientRect());
    // The frame shrinks from the folder list area onto the tile of the folder just left.
    drawZoomFrame(port, kListArea, kLeavingVeil, 1 - std::pow(m_leavingProgress, 8),
        easedRect(m_leavingTo, kFolderListArea, std::pow(1 - m_leavingProgress, 3)));
    port.setClipRect(saved);
}

// Tests the list area first, so a tile part that sticks out of it cannot be hit. rect is written
// on a hit and otherwise left as it was. With a tile origin at y 166, y 190 is still on the tab
// and 191 is on the body.
int32 TrackListFolderView::hitTest(const Point& point, bool& onTab, URect& rect) const
{
    onTab = false;
    if (!listArea().pointInside(point))
        return -1;
    for (const Tile& tile : visibleTiles()) {
        const URect hit = tileRect(tile.origin);
        if (!hit.pointInside(point))
            continue;
        onTab = isFolder(track(tile.index)) && point.y < tile.origin.y + kTabHeight;
        rect = hit;
        return tile.index;
    }
    return -1;
}

int32 TrackListFolderView::hitTest(const Point& point) const
{
    bool onTab = false;
    URect rect;
    const int32 index = hitTest(point, onTab, rect);
    return onTab ? -1 : index;
}

// The refusal comes before the inherited code is asked. A folder without a host track passes this
// test and is left to that code.
bool TrackListFolderView::setTrackState(KIV_Track* tile, bool state)
{
    if (functionMode() == kRecordArmMode && isFolder(tile) && tile->hostTrack()
        && tile->hostTrack()->countChildren() == 0)
        return false;
    return TrackListTrackView::setTrackState(tile, state);
}

bool TrackListFolderView::trackPress(const URect& rect, bool& pressed)
{
    UPoint point;
    getMousePos(point);
    IViewEventController* controller = viewEventController();
    for (;;) {
        // pressed is the caller's member, which draw reads. It flips when the pointer crosses the
        // edge, so a still finger causes no repaints.
        if (rect.pointInside(point) != pressed) {
            pressed = !pressed;
            invalidatePanel();
        }
        // The loop does not return to the caller meanwhile, so pending repaints are flushed here
        // to make the pressed look appear.
        if (controller)
            controller->flushDisplay();
        // The position is read before the tracking test, so the last one read decides whether the
        // release was inside.
        getMousePos(point);
        if (!tracking())
            break;
    }
    pressed = false;
    // A loop ended by deactivation or a hidden panel (the finger still down) does nothing.
    return isActive() && getMouseButtons() == 0 && rect.pointInside(point);
}

void TrackListFolderView::toggleCurrentFolder()
{
    KIV_FolderTrack* folder = currentFolder();
    if (!folder)
        return;
    const bool available = !isUnavailable(folder);
    switch (functionMode()) {
    case kSelectMode:
        if (available && folder->hostTrack())
            folder->setSelected(!folder->hostTrack()->isSelected());
        break;
    case kMuteMode:
        if (available)
            toggleValue(folderValue(folder, KIV_Track::kMute));
        break;
    case kSoloMode: {
        // Solo tests the filtered and hidden states directly. In listen mode the listen value is
        // toggled instead, and solo defeat is not consulted; otherwise a non-zero defeat blocks
        // the toggle and a missing one does not.
        if (isTrackFiltered(folder) || isTrackHidden(folder))
            break;
        IValue* listen = folderValue(folder, KIV_Track::kListen);
        if (listenMode()) {
            if (listen && listen->isEnabled())
                toggleValue(listen);
        } else if (IValue* defeat = folderValue(folder, KIV_Track::kSoloDefeat); !defeat || !defeat->getValue()) {
            toggleValue(folderValue(folder, KIV_Track::kSolo));
        }
        break;
    }
    case kRecordArmMode:
        if (IValue* arm = folderValue(folder, KIV_Track::kRecordEnable); available && arm && arm->isEnabled())
            toggleValue(arm);
        break;
    case kVisibilityMode:
        // A hidden folder must stay reachable here, or it could not be shown again; just the
        // filter blocks the change.
        if (!isTrackFiltered(folder))
            setTrackHidden(folder, !isTrackHidden(folder));
        break;
    default:
        break;
    }
}

// Needs at least one open folder, because the path is popped without a test.
void TrackListFolderView::leaveFolder()
{
    // Read before the pop. Afterwards it is just compared by address to find the folder's tile in
    // the parent level.
    ITrackNode* left = currentFolder() ? currentFolder()->hostTrack() : nullptr;
    m_path.pop_back();
    // The rebuild happens right here, so a pending request for one is dropped.
    clearRebuildNeeded();
    rebuildTrackList();
    setScrollTarget(0);
    int32 found = -1;
    for (size_t index = 0; index < rows().size() && found < 0; ++index)
        if (rows()[index]->hostTrack() == left)
            found = int32(index);
    // Brings the folder's row to the top as far as the limit allows: row 6 with a limit of 4
    // leaves the folder two rows down.
    if (found >= 0)
        setScrollTarget(std::min(found / kColumns, highestFirstRow()));
    updateScrollButtons();
    if (found < 0)
        return;
    // Counts from the first visible tile. A folder in row 6, column 2, with first row 4 gives 2 *
    // kColumns + 2, which divides back into row 2, column 2.
    const int32 shown = found - firstRow() * kColumns;
    const Point origin(kListArea.left + 3 + kColumnPitch * (shown % kColumns),
        kListArea.top + 6 + kRowPitch * (shown / kColumns));
    startLeaving(tileRect(origin));
}

void TrackListFolderView::startLeaving(const URect& target)
{
    // Scrolling and zooms share one timer. The level has already changed by now, so returning
    // merely skips the animation.
    if (isScrolling() || isDragging() || anyZoom())
        return;
    m_leaving = true;
    m_leavingStart = ticks();
    m_leavingProgress = 0;
    m_leavingTo = target;
    // Without a running timer nothing would advance or end the zoom, and anyZoom would go on
    // blocking presses.
    if (!scrollTimer() || !scrollTimer()->start())
        m_leaving = false;
}

void TrackListFolderView::openFolder(int32 index, const URect& rect)
{
    // The rows may have been rebuilt during the press, so the index is checked again.
    if (!isFolder(track(index)))
        return;
    auto* folder = static_cast<KIV_FolderTrack*>(track(index));
    // Pushed before the rebuild, which reads the path to pick the level and empties the rows that
    // supplied this folder.
    m_path.emplace_back(folder);
    clearRebuildNeeded();
    rebuildTrackList();
    setScrollTarget(0);
    updateScrollButtons();
    if (isScrolling() || isDragging() || anyZoom())
        return;
    m_opening = true;
    m_openingStart = ticks();
    m_openingProgress = 0;
    m_openingFrom = rect;
    if (!scrollTimer() || !scrollTimer()->start())
        m_opening = false;
}

void TrackListFolderView::tabPress(int32 index, const URect& rect)
{
    UPoint point;
    getMousePos(point);
    IViewEventController* controller = viewEventController();
    // Hit-tests anew at each position and compares the index, so sliding to another folder's tab
    // or down to the tile body counts as leaving.
    auto onSameTab = [&](const UPoint& at) {
        bool onTab = false;
        URect hit;
        return hitTest(at, onTab, hit) == index && onTab;
    };
    for (;;) {
        const int32 pressed = onSameTab(point) ? index : -1;
        if (pressed != m_pressedTab) {
            m_pressedTab = pressed;
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        getMousePos(point);
        if (!tracking())
            break;
    }
    // Reset before either outcome; the rebuild in openFolder or the call in the other branch
    // repaints the tile unpressed.
    m_pressedTab = -1;
    if (isActive() && getMouseButtons() == 0 && onSameTab(point))
        openFolder(index, rect);
    else
        invalidatePanel();
}

bool TrackListFolderView::onMouseDown(UPoint& p)
{
    if (!m_path.empty() && !isScrolling() && !anyZoom()) {
        // Leaves out the tile's top 25 pixels, so the body runs from y 112 to 157. A press on the
        // header's tab part falls through to the common view.
        const URect headerBody(kHeaderRect.left, kHeaderRect.top + kTabHeight, kHeaderRect.right, kHeaderRect.bottom);
        if (headerBody.pointInside(p)) {
            if (trackPress(headerBody, m_headerPressed))
                toggleCurrentFolder();
            invalidatePanel();
            return true;
        }
        if (kUpRect.pointInside(p)) {
            if (trackPress(kUpRect, m_upPressed))
                leaveFolder();
            else
                invalidatePanel();
            return true;
        }
    }
    if (anyZoom() || !listArea().pointInside(p))
        return TrackListCommonView::onMouseDown(p);
    // Tested before the scrolling check, so a drag can also start while the grid is still moving.
    if (gridRows() > visibleRows() && (modifiers() & kFolderDragModifier)) {
        dragScroll(p);
        return true;
    }
    if (isScrolling())
        return TrackListCommonView::onMouseDown(p);
    bool onTab = false;
    URect rect;
    const int32 tile = hitTest(p, onTab, rect);
    // A press in the gap between tiles is consumed without effect.
    if (tile < 0)
        return true;
    if (onTab) {
        tabPress(tile, rect);
        return true;
    }
    bool state = false;
    if (getTrackState(tile, state))
        paintStroke(p, tile);
    return true;
}

void TrackListFolderView::notify(CmObject* sender, int32 message)
{
    // A zoom is using the scroll timer, so the track tab's own handling is passed over until it
    // ends.
    if (anyZoom()) {
        TrackListCommonView::notify(sender, message);
        return;
    }
    TrackListTrackView::notify(sender, message);
}

int32 TrackListFolderView::handleMessage(FMessage& message)
{
    if (!anyZoom() || !message.isMessage(kFolderTabTimer) || message.getObject(kFolderTabTimer) != scrollTimer())
        return TrackListTrackView::handleMessage(message);
    // The references pick the running zoom, so one body advances both kinds.
    bool& running = m_opening ? m_opening : m_leaving;
    double& progress = m_opening ? m_openingProgress : m_leavingProgress;
    // The signed 32-bit difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
    // is 32 ms, a progress of 0.128.
    progress = double(int32(ticks() - (m_opening ? m_openingStart : m_leavingStart))) / kFolderZoomMs;
    // A clock that appears to run backwards gives a negative progress and ends the zoom too. The
    // repaint below then shows the level without a frame.
    if (progress >= 1 || progress < 0) {
        scrollTimer()->stop();
        running = false;
    }
    invalidatePanel();
    return 0;
}
