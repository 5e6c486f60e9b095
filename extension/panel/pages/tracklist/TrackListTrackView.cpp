/*
 * Shows the tracks as a scrolling grid of tiles and turns presses and strokes on them into select,
 * mute, solo, record-arm or visibility changes. rebuildTrackList fills m_rows from the model, and
 * drawing, hit testing and state changes address a track by its index in that list. visibleTiles
 * places the tiles for both drawGrid and hitTest, so a press meets what is on screen even while
 * the grid moves. getTrackState decides whether a stroke may start, and applyState writes the
 * change through setTrackState. The zoom runs on the scroll timer: showTrack starts it,
 * handleMessage advances it and drawZoom paints it over the grid.
 */
#include "extension/panel/pages/tracklist/TrackListTrackView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"

#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/core/object/IDependent.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Quillmark;
using TrackMixer::ITrackNode;

namespace {

// Serves both as the message name and as the key of the timer object inside the message;
// handleMessage needs both to match.
constexpr const char8* kTrackTabTimer = "Timer";
// Modifier bits: drag-scroll and exclusive strokes.
constexpr int32 kDragModifier = 1;
constexpr int32 kExclusiveModifier = 4;
// drawZoomFrame reads only the red, green and blue bytes, here 30, 29 and 29. The veil's opacity
// is passed separately, so the top byte has no effect there.
constexpr uint32 kZoomVeilColour = 0xFF1E1D1D;
constexpr uint32 kTileNumberColour = 0xFF000000;
constexpr uint32 kTileNameColour = 0xFFA0A0A0;
constexpr uint8 kFadedOpacity = 32;
constexpr DragSamples::FlingRule kTrackFling { 25, 100, 0.2 };
const Point kScrollArrowAt { 356, 133 };

// The tile's bitmaps: normal, pressed, unavailable normal, unavailable pressed.
constexpr std::array<const char8*, 4> kTrackTabTiles { "tl_btn_track_off", "tl_btn_track_on",
    "tl_btn_off_track_off", "tl_btn_off_track_on" };
// createContent loads these by position and drawMark indexes them by Indicator, so the order has
// to follow that enum. In the solo and listen pairs the off bitmap must come directly after the on
// one, because drawIndicator reaches it by adding 1.
constexpr std::array<const char8*, 19> kTrackTabIndicators { "tl_trackselect_indication_on",
    "tl_trackselect_indication_off", "tl_mute_indication_mute_on", "tl_mute_indication_mute_off",
    "tl_mute_indication_solo_on", "tl_mute_indication_solo_off", "tl_mute_indication_solo_l_on",
    "tl_mute_indication_solo_l_off", "tl_solo_indication_mute_on", "tl_solo_indication_mute_off",
    "tl_solo_indication_solo_on", "tl_solo_indication_solo_off", "tl_solo_indication_solo_l_on",
    "tl_solo_indication_solo_l_off", "tl_trackarming_indication_recarm_on", "tl_trackarming_indication_recarm_off",
    "tl_trackarming_indication_recarm_rec", "tl_trackvisibility_indication_on",
    "tl_trackvisibility_indication_off" };

// The kinds that get a tile, with their icons for the first host and for the other.
struct TrackTabKind {
    // Also the slot in m_icons, which createContent writes without a range check, so a new kind
    // must be below that array's size.
    int32 kind;
    const char8* icon;
    // Null means that both hosts share the icon in the field before.
    const char8* otherHostIcon;
};
// The table is also the filter of the list: rebuildTrackList leaves out a track whose kind has no
// entry here.
constexpr std::array<TrackTabKind, 10> kTrackTabKinds { {
    { 0, "tl_icon_audio", "tl_icon_audio_lumbra" },
    { 1, "tl_icon_midi", nullptr },
    { 2, "tl_icon_video", nullptr },
    { 3, "tl_icon_inst", nullptr },
    { 12, "tl_icon_group", "tl_icon_group_lumbra" },
    { 13, "tl_icon_fx", nullptr },
    { 14, "tl_icon_rewire", nullptr },
    { 15, "tl_icon_inst", nullptr },
    { 16, "tl_icon_vca", nullptr },
    { 17, "tl_icon_sample", nullptr },
} };

// The values a tile shows, in the order they are observed.
constexpr std::array<int32, 6> kTrackTabValues { KIV_Track::kName, KIV_Track::kMute, KIV_Track::kSolo,
    KIV_Track::kSoloDefeat, KIV_Track::kListen, KIV_Track::kRecordEnable };

// Element rectangles relative to the tile origin.
const Rect kTileNumber { 25, 4, 85, 19 };
const Rect kTileColour { 2, 21, 54, 23 };
const Rect kTileName { 7, 28, 84, 41 };
// drawMark uses only the left and top of a mark rectangle for a normal bitmap, but the whole
// rectangle as the target of a faded one. A size that differs from the bitmap's would make the two
// look different.
const Rect kWideMark { 5, 45, 86, 68 };
const Rect kMuteMark { 5, 44, 62, 71 };
const Rect kMuteModeSmallMark { 70, 51, 81, 62 };
const Rect kSoloModeSmallMark { 10, 51, 21, 62 };
const Rect kSoloMark { 29, 44, 86, 71 };
const Point kIconAt { 6, 6 };

// Null when the track, its value at that position or the host's value behind it is absent. Callers
// have to test the result or pass it to a helper that accepts null.
IValue* trackValue(KIV_Track* track, int32 position)
{
    KIV_Value* value = track ? track->value(position) : nullptr;
    return value ? value->hostValue() : nullptr;
}

// A missing value counts as off.
bool isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

bool isEnabledValue(IValue* value)
{
    return value && value->isEnabled();
}

// Returns false without writing when the value is missing or disabled, so callers can pass the
// result of trackValue directly.
bool setTrackTabValue(IValue* value, bool state)
{
    if (!isEnabledValue(value))
        return false;
    // The guard stays in scope until the return, so the value is set while the edit is open.
    UValueEditGuard bracket(*value);
    value->setValueNotify(state ? 1 : 0, true);
    return true;
}

Rect shifted(const Rect& rect, const Point& origin)
{
    return Rect(rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y);
}

int32 eased(int32 from, int32 to, double e)
{
    return from + int32(std::trunc((to - from) * e + 0.5));
}

} // namespace

const URect TrackListTrackView::kListArea { 5, 84, 795, 394 };
const URect TrackListTrackView::kScrollBarRect { 796, 84, 800, 394 };

TrackListTrackView::TrackListTrackView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ITrackListTabOwner* owner)
    : TrackListCommonView(viewManager, hostContext, model, displayManager, owner)
    , m_scrollBar(kScrollBarRect)
{
}

TrackListTrackView::~TrackListTrackView() = default;

void TrackListTrackView::createContent()
{
    for (size_t tile = 0; tile < m_tiles.size(); ++tile)
        m_tiles[tile] = getPanelBitmap(*this, kTrackTabTiles[tile]);
    // Without a view manager this is false, and the icons of the other host are used where the
    // table has one.
    const bool firstHost
        = viewManager() && viewManager()->hostProduct() == IUnitCommunication::HostProductKind::kTessly;
    for (const TrackTabKind& entry : kTrackTabKinds)
        m_icons[size_t(entry.kind)]
            = getPanelBitmap(*this, !firstHost && entry.otherHostIcon ? entry.otherHostIcon : entry.icon);
    for (size_t mark = 0; mark < m_indicators.size(); ++mark)
        m_indicators[mark] = getPanelBitmap(*this, kTrackTabIndicators[mark]);
    m_scrollArrow = getPanelBitmap(*this, "scroll_arrow");
    // The modifiers are observed so that update can redraw the list when they change. The
    // isObserved test keeps a repeated call from observing them twice.
    if (displayManager() && displayManager()->modifiers() && !isObserved(displayManager()->modifiers()))
        observe(displayManager()->modifiers());
    TrackListCommonView::createContent();
    updateScrollButtons();
}

bool TrackListTrackView::isShownKind(int32 kind)
{
    return std::any_of(
        kTrackTabKinds.begin(), kTrackTabKinds.end(), [kind](const TrackTabKind& entry) { return entry.kind == kind; });
}

// Clearing m_zooming matters beyond the drawing: while it is set, onMouseDown passes presses to
// the base and handleMessage takes the timer's messages.
void TrackListTrackView::deactivate()
{
    dropObservations();
    m_zooming = false;
    TrackListCommonView::deactivate();
}

// Returns null for an index outside the list, including the -1 that hitTest gives for no tile.
KIV_Track* TrackListTrackView::track(int32 index) const
{
    return index >= 0 && index < countTracks() ? m_rows[size_t(index)].get() : nullptr;
}

// The last position that still fills the view: with 5 grid rows and 3 visible it is 2, and with 3
// or fewer grid rows it is 0.
int32 TrackListTrackView::highestFirstRow() const
{
    return gridRows() < visibleRows() + 1 ? 0 : gridRows() - visibleRows();
}

void TrackListTrackView::redrawPanel()
{
    invalidatePanel();
}

void TrackListTrackView::clearTrackList()
{
    dropObservations();
}

// The sets hold plain pointers and are the record of what this view has observed for its tiles.
// They are emptied after the loops so that a second call does not unobserve the same objects
// again.
void TrackListTrackView::dropObservations()
{
    for (FUnknown* object : m_observedTracks)
        unobserve(object);
    for (FUnknown* object : m_observedValues)
        unobserve(object);
    m_observedTracks.clear();
    m_observedValues.clear();
}

// Carries one track's observations from the old sets to the new ones. An object that stays in the
// list is never unobserved in between, and what remains in the old sets afterwards is left for
// replaceObservations to drop.
void TrackListTrackView::observeTrack(KIV_Track* track, std::set<FUnknown*>& oldTracks,
    std::set<FUnknown*>& oldValues, std::set<FUnknown*>& newTracks, std::set<FUnknown*>& newValues)
{
    auto keep = [this](FUnknown* object, std::set<FUnknown*>& from, std::set<FUnknown*>& to) {
        if (!object)
            return;
        // An object found in the old set is observed already, and erasing it there saves it from
        // the later clean-up. One that is already in the new set was met earlier in this rebuild.
        // Only an object in neither set needs a new observe call.
        if (!from.erase(object) && !to.count(object))
            observe(object);
        to.insert(object);
    };
    keep(track->hostTrack(), oldTracks, newTracks);
    for (int32 position : kTrackTabValues)
        keep(trackValue(track, position), oldValues, newValues);
}

void TrackListTrackView::replaceObservations(
    std::set<FUnknown*>& oldTracks, std::set<FUnknown*>& oldValues, std::set<FUnknown*>& newTracks,
    std::set<FUnknown*>& newValues)
{
    // What stays in the old sets is no longer shown, or went away: a destroyed object has
    // left the observed list already (the page base drops it on its destroyed message),
    // while one the host still keeps (deleted into its undo history) is unobserved here.
    for (FUnknown* object : oldTracks)
        unobserve(object);
    for (FUnknown* object : oldValues)
        unobserve(object);
    m_observedTracks = std::move(newTracks);
    m_observedValues = std::move(newValues);
}

// Replaces the list and its observations together. Without a model nothing is collected, so the
// list ends empty and the former observations are dropped.
void TrackListTrackView::rebuildTrackList()
{
    TArray<IPtr<KIV_Track>> collected(0, 10);
    if (model())
        model()->collectTracks(collected, KIV_Model::kAllTracks, true);
    // The members give up their contents here and are filled again by replaceObservations, so
    // nothing between the two may rely on them.
    std::set<FUnknown*> oldTracks = std::move(m_observedTracks);
    std::set<FUnknown*> oldValues = std::move(m_observedValues);
    std::set<FUnknown*> newTracks;
    std::set<FUnknown*> newValues;
    m_rows.clear();
    for (int32 index = 0; index < collected.count(); ++index) {
        KIV_Track* next = collected.at(index).get();
        if (!isShownKind(next->kind()))
            continue;
        m_rows.push_back(collected.at(index));
        observeTrack(next, oldTracks, oldValues, newTracks, newValues);
    }
    replaceObservations(oldTracks, oldValues, newTracks, newValues);
    // Keeps the scroll position where it was unless the list became too short: with 3 rows
    // visible, first row 2 of 5 becomes 1 when only 4 rows remain.
    setScrollTarget(std::min(firstRow(), highestFirstRow()));
    updateScrollButtons();
    clearVisibilityCaches();
    redrawPanel();
}

// An unavailable tile is drawn with the other background and faded marks, and outside the
// visibility mode it refuses changes. In the visibility mode without a visibility object the
// answer is true for any track.
bool TrackListTrackView::isUnavailable(KIV_Track* track)
{
    if (isTrackFiltered(track) || isTrackHidden(track))
        return true;
    return functionMode() == kVisibilityMode && !visibility();
}

// Lists the tiles in index order with their origins. At rest the rows lie at fixed offsets; during
// a scroll or drag they follow the fractional position.
std::vector<TrackListTrackView::Tile> TrackListTrackView::visibleTiles() const
{
    std::vector<Tile> tiles;
    const bool moving = isScrolling() || isDragging();
    const double position = moving ? scrollPosition() : firstRow();
    // Floor rather than truncation keeps the fraction from 0 up to 1 for a negative position too:
    // -0.25 gives base -1 and fraction 0.75. The row before the first then has negative indexes,
    // which the loop skips.
    const int32 base = int32(std::floor(position));
    const double fraction = position - base;
    const URect area = listArea();
    // A moving grid can show part of a row at both edges, so it needs one row more than a resting
    // one.
    const int32 rows = moving ? visibleRows() + 1 : visibleRows();
    for (int32 row = 0; row < rows; ++row) {
        // While moving, a row is placed by its bottom edge: at position 2.25, row 0 ends three
        // quarters of a pitch below the top of the area, and the next row one pitch further down.
        const int32 top = moving ? area.top + int32(std::trunc((row + 1 - fraction) * kRowPitch + 0.5)) - kTileHeight
                                 : area.top + 6 + kRowPitch * row;
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 index = (base + row) * kColumns + column;
            if (index < 0)
                continue;
            if (index >= countTracks())
                return tiles;
            tiles.push_back({ index, Point(area.left + 3 + kColumnPitch * column, top) });
        }
    }
    return tiles;
}

// Returns -1 for the gaps between tiles as well as for points outside the list. The area test
// comes first because a moving tile can reach past the edge, where it is clipped and must not
// react.
int32 TrackListTrackView::hitTest(const Point& point) const
{
    if (!listArea().pointInside(point))
        return -1;
    for (const Tile& tile : visibleTiles()) {
        const Rect hit(tile.origin.x, tile.origin.y, tile.origin.x + kTileWidth, tile.origin.y + kTileHeight);
        if (hit.pointInside(point))
            return tile.index;
    }
    return -1;
}

bool TrackListTrackView::draw(const URect& update)
{
    TrackListCommonView::draw(update);
    UDrawPort port(this);
    if (Rect overlap; Rect::getIntersection(update, kListArea, overlap))
        drawGrid(port, kScrollArrowAt);
    if (Rect overlap; Rect::getIntersection(update, kScrollBarRect, overlap))
        drawScrollBar(port, m_scrollBar);
    // The zoom comes last because its veil has to cover the grid drawn before it.
    if (m_zooming)
        drawZoom(port);
    return true;
}

void TrackListTrackView::drawGrid(UDrawDevice& port, const Point& arrowAt)
{
    Rect saved;
    port.getClipRect(saved);
    // The partial rows of a moving grid would otherwise paint outside the list. The former clip is
    // put back at the end, as the scroll bar is drawn through the same port and lies outside this
    // area.
    port.setClipRect(listArea());
    for (const Tile& tile : visibleTiles())
        drawTile(port, tile.index, tile.origin);
    const NumKeyPopup* keypad = viewManager() ? viewManager()->keypadPopup() : nullptr;
    const bool keypadShown = keypad && keypad->isOpen();
    // The arrow marks that a drag is possible: more rows than fit, the drag modifier held and no
    // keypad open. Testing isDragging as well keeps it visible when the modifier is released
    // during the drag.
    if (m_scrollArrow && !keypadShown && gridRows() > visibleRows() && ((modifiers() & kDragModifier) || isDragging()))
        port.drawBitmapAt(m_scrollArrow.get(), arrowAt, 0);
    port.setClipRect(saved);
}

void TrackListTrackView::drawScrollBar(UDrawDevice& port, ScrollBar& bar)
{
    if (isScrolling() || isDragging())
        bar.drawFraction(port, scrollPosition(), gridRows(), visibleRows(), false);
    else
        bar.drawInt(port, firstRow(), gridRows(), visibleRows(), false);
}

uint32 TrackListTrackView::ticks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

Rect TrackListTrackView::easedRect(const URect& from, const URect& to, double e)
{
    return Rect(eased(from.left, to.left, e), eased(from.top, to.top, e), eased(from.right, to.right, e),
        eased(from.bottom, to.bottom, e));
}

// Expects an opacity from 0 to 1.
void TrackListTrackView::drawZoomFrame(
    UDrawDevice& port, const URect& area, uint32 colour, double opacity, const Rect& frame)
{
    // Multiplying by 257 widens an 8-bit channel to the full 16-bit range: 30 becomes 7710 and 255
    // becomes 65535.
    port.setBrush(UBrush(UColor((colour >> 16 & 0xFF) * 257, (colour >> 8 & 0xFF) * 257, (colour & 0xFF) * 257,
        uint16(opacity * 65535))));
    port.fillRect(area);
    port.setPen(UPen(UColor(0xFFFFFFFF), 2, true));
    port.drawRect(frame);
}

// The veil stays dense for most of the time and clears late, while the frame moves fast first and
// then slows down. At half progress the veil is still 99.6 per cent opaque, but the frame has
// covered 87.5 per cent of its way.
void TrackListTrackView::drawZoom(UDrawDevice& port)
{
    drawZoomFrame(port, kListArea, kZoomVeilColour, 1 - std::pow(m_zoomProgress, 8),
        easedRect(m_zoomFrom, m_zoomTo, 1 - std::pow(1 - m_zoomProgress, 3)));
}

// Null for a kind outside the array and for a slot that has no bitmap; drawTile then leaves the
// icon out.
UBitmap* TrackListTrackView::kindIcon(int32 kind) const
{
    return kind >= 0 && kind < int32(m_icons.size()) ? m_icons[size_t(kind)].get() : nullptr;
}

uint32 TrackListTrackView::trackColour(KIV_Track* track) const
{
    return track->getColor(project());
}

void TrackListTrackView::drawTile(UDrawDevice& port, int32 index, const Point& origin)
{
    KIV_Track* tile = track(index);
    if (!tile)
        return;
    const bool unavailable = isUnavailable(tile);
    // The sum follows the order of kTrackTabTiles: a pressed tile that is unavailable takes 2 + 1,
    // the last bitmap.
    UBitmap* back = m_tiles[size_t((unavailable ? 2 : 0) + (index == m_pressed ? 1 : 0))].get();
    if (back)
        port.drawBitmapAt(back, origin, 0);
    if (UBitmap* icon = kindIcon(tile->kind()))
        port.drawBitmapAt(icon, Point(origin.x + kIconAt.x, origin.y + kIconAt.y), 0);
    drawTileDetails(port, tile, origin);
}

void TrackListTrackView::drawTileDetails(UDrawDevice& port, KIV_Track* tile, const Point& origin)
{
    // A folder track is given 0 and so shows no number, like a track whose mixer index is not
    // positive.
    if (const int32 number = tile->kind() == KIV_Model::kFolderTrack ? 0 : tile->getMixerIndex(); number > 0) {
        UFont font(kSansFont, 16, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kTileNumberColour));
        port.setFont(font);
        const std::u16string text(std::u16string(u"") + String(std::to_string(number).c_str()).wideText());
        drawPanelText(port, text.c_str(), shifted(kTileNumber, origin), 1);
    }
    port.setBrush(UBrush(UColor(trackColour(tile))));
    port.fillRect(shifted(kTileColour, origin));
    if (IValue* name = trackValue(tile, KIV_Track::kName)) {
        UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kTileNameColour));
        port.setFont(font);
        drawPanelTextClipped(port, valueText(name).c_str(), shifted(kTileName, origin), 1);
    }
    drawIndicator(port, tile, origin);
}

void TrackListTrackView::drawMark(UDrawDevice& port, Indicator mark, const Rect& rect, bool faded)
{
    UBitmap* bitmap = m_indicators[size_t(mark)].get();
    if (!bitmap)
        return;
    if (faded)
        port.drawBitmapAlpha(bitmap, Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), rect, kFadedOpacity);
    else
        port.drawBitmapAt(bitmap, Point(rect.left, rect.top), 0);
}

void TrackListTrackView::drawIndicator(UDrawDevice& port, KIV_Track* tile, const Point& origin)
{
    const bool unavailable = isUnavailable(tile);
    IValue* mute = trackValue(tile, KIV_Track::kMute);
    IValue* solo = trackValue(tile, KIV_Track::kSolo);
    IValue* listen = trackValue(tile, KIV_Track::kListen);
    IValue* defeat = trackValue(tile, KIV_Track::kSoloDefeat);
    // The solo or listen mark of the mute and solo modes.
    auto soloMark = [&](const Rect& rect, Indicator listenOn, Indicator soloOn) {
        // In listen mode the listen value takes the place of solo, and a track without one gets no
        // mark here.
        if (listenMode()) {
            if (listen)
                drawMark(port, Indicator(listenOn + (isOn(listen) ? 0 : 1)), shifted(rect, origin),
                    unavailable || !listen->isEnabled());
        } else if (isOn(defeat)) {
            // Solo defeat overrides the solo value: the off mark is shown, faded, even if solo is
            // on.
            drawMark(port, Indicator(soloOn + 1), shifted(rect, origin), true);
        } else if (solo) {
            drawMark(port, Indicator(soloOn + (isOn(solo) ? 0 : 1)), shifted(rect, origin),
                unavailable || !solo->isEnabled());
        }
    };
    switch (functionMode()) {
    case kSelectMode: {
        ITrackNode* node = tile->hostTrack();
        drawMark(port, node && node->isSelected() ? kSelectOn : kSelectOff, shifted(kWideMark, origin), unavailable);
        break;
    }
    case kMuteMode:
        if (mute)
            drawMark(port, isOn(mute) ? kMuteOn : kMuteOff, shifted(kMuteMark, origin), unavailable || !mute->isEnabled());
        soloMark(kMuteModeSmallMark, kSmallListenOn, kSmallSoloOn);
        break;
    case kSoloMode:
        if (mute)
            drawMark(port, isOn(mute) ? kSmallMuteOn : kSmallMuteOff, shifted(kSoloModeSmallMark, origin),
                unavailable || !mute->isEnabled());
        soloMark(kSoloMark, kListenOn, kSoloOn);
        break;
    case kRecordArmMode: {
        IValue* arm = trackValue(tile, KIV_Track::kRecordEnable);
        if (!arm)
            break;
        Indicator mark = kArmOff;
        // A disabled arm value shows the off mark whatever it holds, and is faded below.
        if (arm->isEnabled() && isOn(arm)) {
            // The query hands over a counted reference, which is why it is released once the state
            // has been read. It may be null, which isOn treats as not recording.
            IValue* record = queryInterfaceOf<IValue>(recordValue());
            mark = isOn(record) ? kArmRecording : kArmOn;
            if (record)
                record->release();
        }
        drawMark(port, mark, shifted(kWideMark, origin), unavailable || !arm->isEnabled());
        break;
    }
    case kVisibilityMode:
        // Only the filter fades this mark. A hidden track keeps a full-strength off mark, since it
        // can be switched back on here.
        if (visibility())
            drawMark(
                port, isTrackHidden(tile) ? kVisibleOff : kVisibleOn, shifted(kWideMark, origin), isTrackFiltered(tile));
        break;
    default:
        break;
    }
}

// Returning false means that no stroke may start on the tile, and state is then left as it was.
// Mute and solo only have to exist, while listen and record arm must also be enabled. A stroke may
// therefore start on a disabled mute: setTrackTabValue leaves that one alone, but the stroke goes
// on to other tiles.
bool TrackListTrackView::getTrackState(int32 index, bool& state)
{
    KIV_Track* tile = track(index);
    if (!tile)
        return false;
    const bool unavailable = isUnavailable(tile);
    switch (functionMode()) {
    case kSelectMode:
        if (unavailable)
            return false;
        state = tile->hostTrack() && tile->hostTrack()->isSelected();
        return true;
    case kMuteMode: {
        IValue* mute = trackValue(tile, KIV_Track::kMute);
        if (unavailable || !mute)
            return false;
        state = isOn(mute);
        return true;
    }
    case kSoloMode: {
        if (listenMode()) {
            IValue* listen = trackValue(tile, KIV_Track::kListen);
            if (unavailable || !isEnabledValue(listen))
                return false;
            state = isOn(listen);
            return true;
        }
        IValue* solo = trackValue(tile, KIV_Track::kSolo);
        if (unavailable || !solo || isOn(trackValue(tile, KIV_Track::kSoloDefeat)))
            return false;
        state = isOn(solo);
        return true;
    }
    case kRecordArmMode: {
        IValue* arm = trackValue(tile, KIV_Track::kRecordEnable);
        if (unavailable || !isEnabledValue(arm))
            return false;
        state = isOn(arm);
        return true;
    }
    case kVisibilityMode:
        // isUnavailable is not used here because it is also true for hidden tracks, which must
        // stay reachable in this mode to be shown again.
        if (isTrackFiltered(tile))
            return false;
        state = !isTrackHidden(tile);
        return true;
    default:
        return false;
    }
}

// Checks the conditions again instead of relying on getTrackState, because strokes and exclusive
// changes also reach tiles that were never asked for their state.
bool TrackListTrackView::setTrackState(KIV_Track* tile, bool state)
{
    if (!tile)
        return false;
    const bool unavailable = isUnavailable(tile);
    switch (functionMode()) {
    case kSelectMode:
        return !unavailable && tile->setSelected(state);
    case kMuteMode:
        return !unavailable && setTrackTabValue(trackValue(tile, KIV_Track::kMute), state);
    case kSoloMode:
        if (unavailable)
            return false;
        if (listenMode())
            return setTrackTabValue(trackValue(tile, KIV_Track::kListen), state);
        return !isOn(trackValue(tile, KIV_Track::kSoloDefeat))
            && setTrackTabValue(trackValue(tile, KIV_Track::kSolo), state);
    case kRecordArmMode:
        return !unavailable && setTrackTabValue(trackValue(tile, KIV_Track::kRecordEnable), state);
    case kVisibilityMode:
        if (isTrackFiltered(tile))
            return false;
        // The state means visible in this mode, the opposite of the hidden flag being set.
        setTrackHidden(tile, !state);
        return true;
    default:
        return false;
    }
}

// Sets the given tracks and, through recursion, the contents of the folders among them. A track
// that refuses the change is passed over, and its folder contents are still visited.
void TrackListTrackView::setTrackStates(TArray<IPtr<KIV_Track>>& tracks, bool state)
{
    for (int32 index = 0; index < tracks.count(); ++index) {
        KIV_Track* next = tracks.at(index).get();
        setTrackState(next, state);
        if (next->kind() != KIV_Model::kFolderTrack || !next->hostTrack() || !model())
            continue;
        TArray<IPtr<KIV_Track>> inside(0, 10);
        model()->collectTracksUnder(*next->hostTrack(), inside, KIV_Model::kAllTracks, false);
        setTrackStates(inside, state);
    }
}

// An exclusive change first gives the model's tracks the opposite state, then sets the tile's own.
// The order matters because the sweep can include the tile itself. The sweep works on the model
// rather than on m_rows, so it can also reach tracks that have no tile.
bool TrackListTrackView::applyState(int32 index, bool state, bool exclusive)
{
    KIV_Track* tile = track(index);
    if (!tile)
        return false;
    if (exclusive && model()) {
        TArray<IPtr<KIV_Track>> top(0, 10);
        if (model()->collectTracks(top, KIV_Model::kAllTracks, false))
            setTrackStates(top, !state);
    }
    return setTrackState(tile, state);
}

bool TrackListTrackView::onMouseDown(UPoint& p)
{
    if (m_zooming || !kListArea.pointInside(p))
        return TrackListCommonView::onMouseDown(p);
    // Tested before isScrolling, so a press with the modifier starts a drag even while the grid is
    // moving. When the rows fit the view there is nothing to drag and the press goes on to the
    // tiles.
    if (gridRows() > kVisibleRows && (modifiers() & kDragModifier)) {
        dragScroll(p);
        return true;
    }
    if (isScrolling())
        return TrackListCommonView::onMouseDown(p);
    const int32 tile = hitTest(p);
    bool state = false;
    if (tile >= 0 && getTrackState(tile, state))
        paintStroke(p, tile);
    // A press inside the list counts as handled even when it hits a gap or a tile that cannot
    // change.
    return true;
}

void TrackListTrackView::dragScroll(const UPoint& start)
{
    dragGrid(start, visibleRows(), kRowPitch, kTrackFling, kFromRestRow);
}

// Holds control until tracking ends. The state is chosen once, as the opposite of the first
// tile's, and then given to the tiles crossed. Going back over a tile therefore does not toggle it
// again.
void TrackListTrackView::paintStroke(const UPoint& start, int32 tile)
{
    bool exclusive = (modifiers() & kExclusiveModifier) != 0;
    bool current = false;
    getTrackState(tile, current);
    // An exclusive stroke switches on even if the first tile is on already, so that tile stays on
    // while the others go off.
    const bool state = exclusive || !current;
    m_pressed = tile;
    applyState(tile, state, exclusive);
    redrawPanel();
    Point previous = start;
    IViewEventController* controller = viewEventController();
    while (tracking()) {
        // The loop does not return to the caller between moves, so pending redraws are pushed out
        // here to make the stroke visible as it goes.
        if (controller)
            controller->flushDisplay();
        UPoint point;
        getMousePos(point);
        const int32 dx = point.x - previous.x;
        const int32 dy = point.y - previous.y;
        const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
        // A fast move can jump over tiles between two readings, so the line between them is
        // sampled. A move of 3.5 steps is tested after 1, 2 and 3 steps, and its end point by the
        // hit test that follows.
        if (length > kStrokeStep) {
            int32 before = m_pressed;
            const int32 steps = int32(length / kStrokeStep);
            for (int32 step = 1; step <= steps; ++step) {
                const double t = step * kStrokeStep / length;
                const Point at(previous.x + int32(std::lround(dx * t)), previous.y + int32(std::lround(dy * t)));
                const int32 hit = hitTest(at);
                if (hit != before && hit >= 0) {
                    applyState(hit, state, exclusive);
                    redrawPanel();
                }
                // Remembering the last hit, even -1, limits the change to the moment a tile is
                // entered rather than repeating it for each sample inside it.
                before = hit;
            }
        }
        const int32 hit = hitTest(point);
        if (hit != m_pressed) {
            m_pressed = hit;
            if (hit >= 0)
                applyState(hit, state, exclusive);
            redrawPanel();
        }
        previous = point;
        // The modifier is read again for the next move, but the state chosen at the start stays.
        exclusive = (modifiers() & kExclusiveModifier) != 0;
    }
    m_pressed = -1;
    redrawPanel();
}

void TrackListTrackView::notify(CmObject* sender, int32 message)
{
    TrackListCommonView::notify(sender, message);
    // A drag already controls the scroll position, so the buttons are ignored until it ends.
    if (isDragging() || message != IDependent::kChanged)
        return;
    scrollByButton(sender);
}

// Brings the track's row to the top, or as near as the end of the list allows, and starts a zoom
// from the given rectangle. A call during a scroll or drag does nothing.
void TrackListTrackView::showTrack(int32 index, const URect& rect)
{
    if (isScrolling() || isDragging())
        return;
    const int32 trackRow = std::max(index, 0) / kColumns;
    setScrollTarget(std::min(trackRow, highestFirstRow()));
    updateScrollButtons();
    m_zooming = true;
    m_zoomStart = ticks();
    m_zoomProgress = 0;
    m_zoomFrom = rect;
    // Near the end of the list the track's row cannot become the first one. With 5 rows and 3
    // visible, row 4 is shown under first row 2, so the frame ends two row pitches below the top
    // of the list.
    m_zoomTo = trackRow == firstRow()
        ? kListArea
        : URect(kListArea.left, kListArea.top + kRowPitch * (trackRow - firstRow()), kListArea.right, kListArea.bottom);
    // Only timer messages finish the zoom. If the timer cannot start, the flag is taken back at
    // once, as presses on the grid would otherwise stay blocked.
    if (!scrollTimer() || !scrollTimer()->start())
        m_zooming = false;
}

int32 TrackListTrackView::handleMessage(FMessage& message)
{
    // The timer is shared with scrolling, so its messages are taken only during a zoom and
    // otherwise go to the base.
    if (m_zooming && message.isMessage(kTrackTabTimer) && message.getObject(kTrackTabTimer) == scrollTimer()) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // it is 32.
        m_zoomProgress = double(int32(ticks() - m_zoomStart)) / kZoomMs;
        if (m_zoomProgress >= 1 || m_zoomProgress < 0) {
            scrollTimer()->stop();
            // Cleared before the redraw, so the last paint shows the plain grid and drawZoom never
            // sees a progress outside the range from 0 to 1.
            m_zooming = false;
        }
        redrawPanel();
        return 0;
    }
    return TrackListCommonView::handleMessage(message);
}

// The scroll arrow depends on the modifiers, so a change of them redraws the list, but only while
// this tab is active.
void TrackListTrackView::update(FUnknown* changed, int32 message)
{
    TrackListCommonView::update(changed, message);
    if (message == IDependent::kChanged && changed && displayManager() && changed == displayManager()->modifiers()
        && isActive() && viewManager())
        viewManager()->invalidRect(listArea());
}
