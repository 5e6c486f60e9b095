/*
 * Shows the tracks as a scrolling grid of labelled blocks, each with 8 by 4 small cells whose
 * icons give the tracks' state in the current function mode. rebuildTrackList collects the tracks
 * from the model and observes their host tracks and values, and deactivate ends those
 * observations. Drawing and pressing both take the block positions from visibleBlocks, so they
 * agree on where a block lies. A tap changes no track: it passes the block's first track index and
 * rectangle to the owner, which is asked to show the track tab.
 */
#include "extension/panel/pages/tracklist/TrackListOverviewView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/pages/tracklist/TrackListTrackView.h"
#include "extension/panel/pages/tracklist/ITrackListTabOwner.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Quillmark;

namespace {

constexpr int32 kOverviewDragModifier = 1;
constexpr uint32 kOverviewFadeGround = 0xFF1E1D1D;
constexpr uint32 kOverviewEmptyCell = 0xFF666666;
constexpr uint32 kOverviewBlockText = 0xFF000000;
constexpr uint8 kOverviewFadedOpacity = 32;
constexpr DragSamples::FlingRule kOverviewFling { 25, 100, 0.15 };
constexpr int32 kOverviewCellColumns = 8;
constexpr int32 kOverviewCellRows = 4;
const Point kOverviewArrowAt { 356, 133 };
// Relative to the block's origin; drawBlock adds the origin to each edge.
const Rect kOverviewBlockLabel { 8, 5, 182, 24 };

constexpr std::array<const char8*, 2> kOverviewBlocks { "tl_btn_overview_off", "tl_btn_overview_on" };
// Indexed by Icon, so the order has to stay that of the enumeration. The faded copies use the same
// index.
constexpr std::array<const char8*, 8> kOverviewIcons { "tl_icon_select_on", "tl_icon_mute_on", "tl_icon_solo_on",
    "tl_icon_recarm_on", "tl_icon_recarm_off", "tl_icon_recarm_rec", "tl_icon_visib_on", "tl_icon_visib_off" };
// The kinds that get a cell, as on the track tab.
constexpr std::array<int32, 10> kOverviewKinds { 0, 1, 2, 3, 12, 13, 14, 15, 16, 17 };
// The values a cell shows, in the order they are observed.
constexpr std::array<int32, 4> kOverviewValues { KIV_Track::kMute, KIV_Track::kSolo, KIV_Track::kListen,
    KIV_Track::kRecordEnable };

// Null when the track, the value at that position or the host value is missing.
IValue* overviewValue(KIV_Track* track, int32 position)
{
    KIV_Value* value = track ? track->value(position) : nullptr;
    return value ? value->hostValue() : nullptr;
}

// A missing value counts as off.
bool overviewOn(IValue* value)
{
    return value && value->getValue() != 0;
}

Rect overviewBlockRect(const Point& origin)
{
    return Rect(origin.x, origin.y, origin.x + TrackListOverviewView::kBlockWidth,
        origin.y + TrackListOverviewView::kBlockHeight);
}

} // namespace

const URect TrackListOverviewView::kOverviewArea { 8, 84, 792, 393 };
const URect TrackListOverviewView::kScrollBarRect { 796, 84, 800, 394 };

TrackListOverviewView::TrackListOverviewView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner)
    : TrackListCommonView(viewManager, hostContext, model, displayManager, owner)
    , m_scrollBar(kScrollBarRect)
{
}

TrackListOverviewView::~TrackListOverviewView() = default;

// Gives the caller a bitmap it owns, which createContent takes over with adoptRef. The source must
// not be null.
UBitmap* TrackListOverviewView::makeFadedBitmap(UBitmap* source)
{
    QM_ASSERT(source, "a bitmap to fade");
    OPtr<UBitmap> faded = adoptRef(new UBitmap(Point(source->getWidth(), source->getHeight()), 0));
    // The new bitmap is filled with the ground colour, then the source is laid over it at opacity
    // 32 of 255, about an eighth. Preparing this once lets drawCell paint a faded icon like any
    // other.
    faded->colorize(UColor(kOverviewFadeGround), 0);
    UOffscreen port(faded.get());
    const Rect all(0, 0, source->getWidth(), source->getHeight());
    port.drawBitmapAlpha(source, all, all, kOverviewFadedOpacity);
    return faded.take();
}

void TrackListOverviewView::createContent()
{
    for (size_t block = 0; block < m_blocks.size(); ++block)
        m_blocks[block] = getPanelBitmap(*this, kOverviewBlocks[block]);
    for (size_t icon = 0; icon < m_icons.size(); ++icon) {
        m_icons[icon] = getPanelBitmap(*this, kOverviewIcons[icon]);
        // An icon that is absent gets no faded copy either; drawCell tests whichever of the two it
        // picks.
        if (m_icons[icon])
            m_fadedIcons[icon] = adoptRef(makeFadedBitmap(m_icons[icon].get()));
    }
    m_scrollArrow = getPanelBitmap(*this, "scroll_arrow");
    // update repaints the grid when the modifiers change and depends on this observation. The
    // isObserved test keeps a second call from registering twice.
    if (displayManager() && displayManager()->modifiers() && !isObserved(displayManager()->modifiers()))
        observe(displayManager()->modifiers());
    TrackListCommonView::createContent();
    updateScrollButtons();
}

void TrackListOverviewView::deactivate()
{
    clearTrackList();
    TrackListCommonView::deactivate();
}

// An index outside the list gives null. The last block relies on this, since its cells may run
// past the last track.
KIV_Track* TrackListOverviewView::track(int32 index) const
{
    return index >= 0 && index < countTracks() ? m_tracks[size_t(index)].get() : nullptr;
}

// Gives 0 as long as all rows fit; one row more than kVisibleRows gives 1.
int32 TrackListOverviewView::highestFirstRow() const
{
    return gridRows() < kVisibleRows + 1 ? 0 : gridRows() - kVisibleRows;
}

// Ends the observations but leaves m_tracks filled; the next rebuild replaces the tracks.
void TrackListOverviewView::clearTrackList()
{
    for (FUnknown* object : m_observedTracks)
        unobserve(object);
    for (FUnknown* object : m_observedValues)
        unobserve(object);
    m_observedTracks.clear();
    m_observedValues.clear();
}

void TrackListOverviewView::rebuildTrackList()
{
    TArray<IPtr<KIV_Track>> collected(0, 10);
    if (model())
        model()->collectTracks(collected, KIV_Model::kAllTracks, true);
    // The old sets are moved out so that the loop can take from them whatever is still shown; what
    // remains is released at the end.
    std::set<FUnknown*> oldTracks = std::move(m_observedTracks);
    std::set<FUnknown*> oldValues = std::move(m_observedValues);
    std::set<FUnknown*> newTracks;
    std::set<FUnknown*> newValues;
    auto keep = [this](FUnknown* object, std::set<FUnknown*>& from, std::set<FUnknown*>& to) {
        if (!object)
            return;
        // An object from the old set changes over without being observed again. One met twice in
        // this rebuild is no longer in the old set but already in the new one, so it is not
        // registered twice. A new object is in neither and gets observed.
        if (!from.erase(object) && !to.count(object))
            observe(object);
        to.insert(object);
    };
    m_tracks.clear();
    for (int32 index = 0; index < collected.count(); ++index) {
        KIV_Track* next = collected.at(index).get();
        // Tracks of other kinds take up no cell and no index, so an index here counts shown tracks
        // only.
        if (std::find(kOverviewKinds.begin(), kOverviewKinds.end(), next->kind()) == kOverviewKinds.end())
            continue;
        m_tracks.push_back(collected.at(index));
        keep(next->hostTrack(), oldTracks, newTracks);
        for (int32 position : kOverviewValues)
            keep(overviewValue(next, position), oldValues, newValues);
    }
    // What stays in the old sets went away or is no longer shown.
    for (FUnknown* object : oldTracks)
        unobserve(object);
    for (FUnknown* object : oldValues)
        unobserve(object);
    m_observedTracks = std::move(newTracks);
    m_observedValues = std::move(newValues);
    // Runs after the list is refilled, since the limit follows from the new number of rows. A
    // first row beyond it is pulled back.
    setScrollTarget(std::min(firstRow(), highestFirstRow()));
    updateScrollButtons();
    clearVisibilityCaches();
    invalidatePanel();
}

// Lists the blocks on screen by first track and origin. With atRest set, a scroll or drag in
// progress is ignored and the resting positions are returned.
std::vector<TrackListOverviewView::Block> TrackListOverviewView::visibleBlocks(bool atRest) const
{
    std::vector<Block> blocks;
    const bool moving = !atRest && (isScrolling() || isDragging());
    const double position = moving ? scrollPosition() : firstRow();
    // Splits the position into a whole row and a remainder: 2.25 gives base 2 and fraction 0.25.
    const int32 base = int32(std::trunc(position));
    const double fraction = position - base;
    // While moving, rows can be cut off at both edges, so one more is needed to fill the area.
    const int32 rows = moving ? kVisibleRows + 1 : kVisibleRows;
    for (int32 row = 0; row < rows; ++row) {
        // In motion the block's bottom edge is placed first and its height subtracted. At position
        // 2.25 the first row ends 0.75 of a row pitch below the area's top, and adding 0.5 before
        // the cut rounds to whole pixels.
        const int32 top = moving
            ? kOverviewArea.top + int32(std::trunc((row + 1 - fraction) * kRowPitch + 0.5)) - kBlockHeight
            : kOverviewArea.top + 6 + kRowPitch * row;
        for (int32 column = 0; column < kBlockColumns; ++column) {
            const int32 first = (base + row) * kRowTracks + column * kBlockTracks;
            // Occurs when the position lies more than a row above the start: -1.5 gives base -1,
            // whose row holds no tracks.
            if (first < 0)
                continue;
            // The first indexes rise from block to block, so nothing after this one can hold a
            // track.
            if (first >= countTracks())
                return blocks;
            blocks.push_back({ first, Point(kOverviewArea.left + kBlockPitch * column, top) });
        }
    }
    return blocks;
}

bool TrackListOverviewView::draw(const URect& update)
{
    TrackListCommonView::draw(update);
    UDrawPort port(this);
    if (Rect overlap; Rect::getIntersection(update, kOverviewArea, overlap)) {
        Rect saved;
        port.getClipRect(saved);
        // Moving rows stick out of the area at the top and bottom; the clip cuts them off and is
        // restored afterwards.
        port.setClipRect(kOverviewArea);
        for (const Block& block : visibleBlocks(false))
            drawBlock(port, block.first, block.origin);
        const NumKeyPopup* keypad = viewManager() ? viewManager()->keypadPopup() : nullptr;
        const bool keypadShown = keypad && keypad->isOpen();
        // The arrow tells that the grid can be dragged: it needs more rows than fit, and the
        // modifier held or a drag under way. An open keypad suppresses it.
        if (m_scrollArrow && !keypadShown && gridRows() > kVisibleRows
            && ((modifiers() & kOverviewDragModifier) || isDragging()))
            port.drawBitmapAt(m_scrollArrow.get(), kOverviewArrowAt, 0);
        port.setClipRect(saved);
    }
    if (Rect overlap; Rect::getIntersection(update, kScrollBarRect, overlap)) {
        // In motion the bar follows the fractional position, at rest the whole first row.
        if (isScrolling() || isDragging())
            m_scrollBar.drawFraction(port, scrollPosition(), gridRows(), kVisibleRows, false);
        else
            m_scrollBar.drawInt(port, firstRow(), gridRows(), kVisibleRows, false);
    }
    return true;
}

// Builds the label from the smallest and largest mixer index in the block, skipping empty cells
// and indexes of 0 or less. Indexes 5, 0, 3 and 9 give "Tr 3-9", and 7 alone gives "Tr 7". Without
// a usable index the label is empty and drawBlock writes nothing.
std::u16string TrackListOverviewView::blockLabel(int32 first) const
{
    int32 lowest = 0;
    int32 highest = 0;
    for (int32 index = first; index < first + kBlockTracks; ++index) {
        KIV_Track* cell = track(index);
        const int32 number = cell ? cell->getMixerIndex() : 0;
        if (number <= 0)
            continue;
        // 0 stands for no number yet, so the first one is taken as it is; a plain minimum would
        // stay at 0.
        lowest = lowest > 0 ? std::min(lowest, number) : number;
        highest = std::max(highest, number);
    }
    if (lowest <= 0 || highest <= 0)
        return {};
    const std::string text = lowest == highest ? "Tr " + std::to_string(lowest)
                                               : "Tr " + std::to_string(lowest) + "-" + std::to_string(highest);
    // Widening character by character is enough because the text is plain ASCII.
    return std::u16string(text.begin(), text.end());
}

void TrackListOverviewView::drawBlock(UDrawDevice& port, int32 first, const Point& origin)
{
    if (UBitmap* back = m_blocks[first == m_pressedBlock ? 1 : 0].get())
        port.drawBitmapAt(back, origin, 0);
    UFont font(kSansFont, 18, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kOverviewBlockText));
    port.setFont(font);
    // Cells run left to right, then down. Row 2, column 3 is track first + 19, drawn 74 pixels
    // right of and 59 below the origin. An empty cell is 19 by 11, so steps of 22 and 16 leave
    // gaps of 3 and 5 pixels.
    for (int32 row = 0; row < kOverviewCellRows; ++row)
        for (int32 column = 0; column < kOverviewCellColumns; ++column)
            drawCell(port, first + kOverviewCellColumns * row + column,
                Point(origin.x + 8 + 22 * column, origin.y + 27 + 16 * row));
    const std::u16string label = blockLabel(first);
    if (!label.empty())
        drawPanelText(port, label.c_str(),
            Rect(origin.x + kOverviewBlockLabel.left, origin.y + kOverviewBlockLabel.top, origin.x + kOverviewBlockLabel.right,
                origin.y + kOverviewBlockLabel.bottom),
            1);
}

// Returns false when the cell should show no icon; icon and faded count only on true. The cell
// must not be null, which drawCell ensures.
bool TrackListOverviewView::cellIcon(KIV_Track* cell, Icon& icon, bool& faded)
{
    const bool unavailable = isTrackFiltered(cell) || isTrackHidden(cell);
    faded = unavailable;
    switch (functionMode()) {
    case kSelectMode: {
        TrackMixer::ITrackNode* node = cell->hostTrack();
        icon = kSelectIcon;
        return node && node->isSelected();
    }
    case kMuteMode: {
        IValue* mute = overviewValue(cell, KIV_Track::kMute);
        icon = kMuteIcon;
        // A mute that is on but disabled still shows its icon, in the faded form.
        faded = unavailable || (mute && !mute->isEnabled());
        return overviewOn(mute);
    }
    case kSoloMode: {
        // Listen mode swaps the value that is read, while the icon stays the same.
        IValue* solo = overviewValue(cell, listenMode() ? KIV_Track::kListen : KIV_Track::kSolo);
        icon = kSoloIcon;
        faded = unavailable || (solo && !solo->isEnabled());
        return overviewOn(solo);
    }
    case kRecordArmMode: {
        IValue* arm = overviewValue(cell, KIV_Track::kRecordEnable);
        if (!arm)
            return false;
        // The reference from queryInterfaceOf is owned here and released when the case ends. A
        // missing record value counts as not recording.
        const OPtr<IValue> record = adoptRef(queryInterfaceOf<IValue>(recordValue()));
        const bool recording = overviewOn(record.get());
        faded = unavailable || !arm->isEnabled();
        // A disabled or unarmed track shows the not-armed icon even during recording. The
        // recording icon needs both an enabled arm value that is on and a running recording.
        icon = !arm->isEnabled() || !overviewOn(arm) ? kNotArmedIcon : recording ? kRecordingIcon
                                                                                 : kArmedIcon;
        return true;
    }
    case kVisibilityMode:
        if (!visibility())
            return false;
        icon = isTrackHidden(cell) ? kHiddenIcon : kVisibleIcon;
        // Being hidden does not fade the icon in this mode, because the icon itself already tells
        // it.
        faded = isTrackFiltered(cell);
        return true;
    default:
        return false;
    }
}

void TrackListOverviewView::drawCell(UDrawDevice& port, int32 index, const Point& at)
{
    KIV_Track* cell = track(index);
    // Past the last track the cell is filled with a plain rectangle. A track with nothing to show
    // in this mode leaves the block's background visible instead.
    if (!cell) {
        port.setBrush(UBrush(UColor(kOverviewEmptyCell)));
        port.fillRect(Rect(at.x, at.y, at.x + 19, at.y + 11));
        return;
    }
    Icon icon = kSelectIcon;
    bool faded = false;
    if (!cellIcon(cell, icon, faded))
        return;
    UBitmap* bitmap = faded ? m_fadedIcons[size_t(icon)].get() : m_icons[size_t(icon)].get();
    if (bitmap)
        port.drawBitmapAt(bitmap, at, 0);
}

bool TrackListOverviewView::onMouseDown(UPoint& p)
{
    // The common view sees a press outside the grid, but its answer is dropped and the press
    // counts as handled.
    if (!kOverviewArea.pointInside(p)) {
        TrackListCommonView::onMouseDown(p);
        return true;
    }
    // Comes before the block search, so with the modifier held a press drags the grid instead of
    // opening a block.
    if (gridRows() > kVisibleRows && (modifiers() & kOverviewDragModifier)) {
        dragGrid(p, kVisibleRows, kRowPitch, kOverviewFling, kFromTouchRow);
        return true;
    }
    // Blocks can be pressed only while the grid is not scrolling, so the resting positions apply.
    // A press between blocks goes on to the common view.
    if (!isScrolling())
        for (const Block& block : visibleBlocks(true))
            if (overviewBlockRect(block.origin).pointInside(p)) {
                tap(block);
                return true;
            }
    return TrackListCommonView::onMouseDown(p);
}

void TrackListOverviewView::tap(const Block& block)
{
    // The rectangle is fixed at the start, so the whole press is judged against the place where
    // the block was touched.
    const Rect rect = overviewBlockRect(block.origin);
    UPoint point;
    getMousePos(point);
    IViewEventController* controller = viewEventController();
    for (;;) {
        const int32 pressed = rect.pointInside(point) ? block.first : -1;
        // Repaints when the pointer enters or leaves the block, not on each round.
        if (pressed != m_pressedBlock) {
            m_pressedBlock = pressed;
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        // Read before the tracking test, so the check after the loop uses the last position
        // fetched.
        getMousePos(point);
        if (!tracking())
            break;
    }
    // Reset before the outcome is decided, so that the block is not left looking pressed.
    m_pressedBlock = -1;
    // A loop ended by deactivation or a hidden panel (the finger still down) opens nothing.
    const bool released = isActive() && getMouseButtons() == 0;
    if (released && rect.pointInside(point) && owner())
        owner()->showTrackTab(block.first, URect(rect.left, rect.top, rect.right, rect.bottom));
    else
        invalidatePanel();
}

void TrackListOverviewView::notify(CmObject* sender, int32 message)
{
    TrackListCommonView::notify(sender, message);
    // Scroll buttons are ignored during a drag, which is already setting the position.
    if (isDragging() || message != IDependent::kChanged)
        return;
    scrollByButton(sender);
}

void TrackListOverviewView::update(FUnknown* changed, int32 message)
{
    TrackListCommonView::update(changed, message);
    // The modifier decides whether draw shows the arrow, so a change repaints the grid area. The
    // null test on changed keeps an absent modifiers object from matching a null sender.
    if (message == IDependent::kChanged && changed && displayManager() && changed == displayManager()->modifiers()
        && isActive() && viewManager())
        viewManager()->invalidRect(kOverviewArea);
}
