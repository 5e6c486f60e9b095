// The marker tab's drawing, its touches on the grid and the grid's scrolling.
#include "extension/panel/pages/transport/TransportMarkerView.h"

#include "extension/panel/pages/transport/TransportMarkerGeometry.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_CycleMarker.h"
#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Track.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace Quillmark;
using namespace TransportMarkerGeometry;

// Draws the marker grid, the timeline strip and the tool texts, and turns touches on the grid into
// selecting, locating or scrolling. m_topRow is the whole row the grid rests on or is heading for;
// m_scrollPosition is the fractional row that counts only while m_animating or m_dragging is set.
// Drawing and hit testing both switch between the two on those flags, so a touch meets the cell
// that is on screen. Scrolling sets m_topRow first and then starts the animation, whose steps
// close the gap. The flags are kept in a bitmap that is rendered again only after markStripDirty,
// since they depend on the visible rows too.
double TransportMarkerGeometry::timeOf(IValue* value)
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
    if (time)
        return time->getTime();
    // A value without the time interface supplies its plain float; with no value the time is 0.
    return value ? double(value->getFloatValue()) : 0;
}

// Prefers the time interface, because the fallback narrows to float: near 3600 s neighbouring
// floats are about 0.24 ms apart, so a marker position can shift slightly.
void TransportMarkerGeometry::setTimeOf(IValue* value, double seconds)
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
    if (time)
        time->setTime(seconds, 1);
    else if (value)
        value->setFloatValue(float(seconds), true);
}

namespace {

// The tool row's titles and the cells' times.
constexpr uint32 kTextGrey = 0xFFA0A0A0;
constexpr uint32 kTextWhite = 0xFFFFFFFF;
constexpr uint32 kTextBlack = 0xFF000000;
constexpr uint32 kStartBarColour = 0xFF7497A6;
constexpr uint32 kCycleBarColour = 0xFFD28FD0;
// Alphas are 16 bits wide here: 0x4CCC is about 30 % and 0x9999 is 60 %, so the bands of cycles in
// the visible rows stand out.
constexpr uint16 kBandAlpha = 0x4CCC;
constexpr uint16 kBandAlphaShown = 0x9999;
constexpr float kTintFactor = 0.5f;
constexpr int32 kLeft = 1;
constexpr int32 kCentred = 0;
// The cell rectangles are relative to the cell's top left corner; shifted() moves them to the
// place on the panel.
const Rect kCellId(4, 3, 54, 22);
const Rect kCellName(56, 6, 186, 22);
const Rect kCellColour(2, 24, 54, 26);
const Rect kCellStart(5, 29, 86, 44);
const Rect kCellEnd(104, 29, 185, 44);
const Rect kCellBar(7, 50, 183, 57);
// Must equal the width of kCellBar (183 - 7 = 176), as times are scaled to it and then added to
// the bar's left edge.
constexpr int32 kBarWidth = 176;

UFont font(int32 size, bool bold, uint32 colour)
{
    UFont made(kSansFont, size, bold ? UFont::kBold : 0, 0, 1.0f);
    made.setColor(UColor(colour));
    return made;
}

// Multiplying by 0x101 spreads 8 bits over 16, so 0x91 becomes 0x9191 and 0xFF becomes 0xFFFF. The
// top byte of argb is ignored: opacity comes from alpha alone.
UColor colourOf(uint32 argb, uint16 alpha)
{
    return UColor(uint16(((argb >> 16) & 0xFF) * 0x101), uint16(((argb >> 8) & 0xFF) * 0x101),
        uint16((argb & 0xFF) * 0x101), alpha);
}

Rect shifted(const Rect& rect, int32 x, int32 y)
{
    return Rect(rect.left + x, rect.top + y, rect.right + x, rect.bottom + y);
}

void drawText(UDrawDevice& port, const String& text, const Rect& rect, const UFont& face, int32 flags)
{
    port.setFont(face);
    // toWideString converts the string in place, so it works on a copy and the caller's text stays
    // as it was.
    String wide(text);
    wide.toWideString(kCodePageUtf8);
    drawPanelText(port, wide.wideText(), rect, flags);
}

// An empty update rectangle stands for the whole panel.
bool meets(const URect& update, const Rect& rect)
{
    return update.isEmpty() || update.intersects(rect);
}

} // namespace

void TransportMarkerView::renderStrip()
{
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(m_strip.get()));
    // Leaves the strip empty without a length to scale by; the negated comparison also returns for
    // NaN.
    if (!(m_projectLength > 0))
        return;
    // Holding back one flag width lets the flag of a marker at the very end of the project still
    // fit inside the strip.
    const int32 span = kStripWidth - kFlagWidth;
    // The range of list indices in the visible rows: with m_topRow 1 it runs from 4 up to, but not
    // including, 16.
    const int32 first = kColumns * m_topRow;
    const int32 last = first + kColumns * kVisibleRows;
    // Two passes, hidden markers first, so that the flags of the markers in the visible rows end
    // up on top where flags overlap.
    for (bool shown : { false, true }) {
        std::map<uint32, OPtr<UBitmap>> tinted;
        auto flag = [&](Bitmap which, uint32 colour) -> UBitmap* {
            UBitmap* plain = m_bitmaps[size_t(which)].get();
            if (!plain || colour == kDefaultColour)
                return plain;
            // The bitmap's number is mixed into the top byte, so one colour used on two flag
            // bitmaps gets two entries. The map lasts for one pass and saves tinting again for
            // markers that share a colour.
            OPtr<UBitmap>& made = tinted[colour ^ (uint32(which) << 24)];
            if (!made)
                made = getTintedBitmap(plain, UColor(colourOf(colour, 0xFFFF)), kTintFactor);
            return made.get();
        };
        for (int32 index = 0; index < markerCount(); ++index) {
            if ((index >= first && index < last) != shown)
                continue;
            const KIV_Marker& listed = *marker(index);
            const uint32 colour = markerColour(index);
            const int32 x = stripX(listed.position(), span);
            if (UBitmap* start = flag(shown ? kFlagOn : kFlag, colour))
                device->drawBitmapAt(start, Point(x, kFlagTop), 0);
            if (!isCycle(listed))
                continue;
            const int32 x2 = stripX(listed.end(), span);
            // The end flag hangs to the left of the end time, its right edge on x2, so that both
            // flags of a cycle lie inside its band.
            if (UBitmap* end = flag(shown ? kFlagEndOn : kFlagEnd, colour))
                device->drawBitmapAt(end, Point(x2 - kFlagWidth, kFlagTop), 0);
            const uint32 band = colour == kDefaultColour ? kCycleBarColour : colour;
            device->setBrush(UBrush(colourOf(band, shown ? kBandAlphaShown : kBandAlpha)));
            device->fillRect(Rect(x, kFlagTop, x2, kBandBottom));
        }
    }
}

void TransportMarkerView::drawToolTexts(UDrawDevice& port, const URect& update)
{
    const UFont title = font(12, false, kTextGrey);
    const UFont value = font(17, true, kTextWhite);
    const String trackName = nameOf(m_activeMarkerTrack);
    // Indexed directly by m_typeFilter, and sortNames by m_sortKey: the order must follow the
    // TypeFilter and SortKey enums.
    const char8* const typeNames[] { "All", "Markers", "Cycle Markers" };
    const char8* const sortNames[] { "ID", "Position", "Description" };
    // face is a reference to one of the two fonts above, which therefore have to outlive the
    // table.
    const struct {
        Rect rect;
        String text;
        const UFont& face;
    } texts[] {
        { kTrackTitle, utf8String("Track"), title },
        { kTrackValue, trackName, value },
        { kTypeTitle, utf8String("Type"), title },
        { kTypeValue, utf8String(typeNames[m_typeFilter]), value },
        { kSortTitle, utf8String("Sort"), title },
        { kSortValue, utf8String(sortNames[m_sortKey]), value },
    };
    for (const auto& text : texts) {
        if (meets(update, text.rect) && !text.text.isEmpty())
            drawText(port, text.text, text.rect, text.face, kLeft);
    }
}

UBitmap* TransportMarkerView::cellBitmap(int32 index) const
{
    const bool cycle = isCycle(*marker(index));
    const bool touched = index == m_touchedMarker;
    // Locate mode shows only which marker was touched; the host's selection plays no part in the
    // cell's look.
    if (m_touchMode->getValue() == kLocateMode) {
        if (cycle)
            return m_bitmaps[size_t(touched ? kLoopOn : kLoopOff)].get();
        return m_bitmaps[size_t(touched ? kTrackOn : kTrackOff)].get();
    }
    const bool selected = isSelected(index);
    // Each kind has four bitmaps in a row: selected, selected and touched, unselected, unselected
    // and touched. An unselected cycle under the finger is kLoopSelectOnOff + 2 + 1, so the Bitmap
    // enum must keep this order.
    const int32 base = cycle ? kLoopSelectOnOff : kSelectOnOff;
    return m_bitmaps[size_t(base + (selected ? 0 : 2) + (touched ? 1 : 0))].get();
}

void TransportMarkerView::drawCell(UDrawDevice& port, int32 index, int32 column, int32 y)
{
    const int32 x = kListArea.left + kColumnPitch * column;
    const KIV_Marker& listed = *marker(index);
    const bool cycle = isCycle(listed);
    if (UBitmap* background = cellBitmap(index))
        port.drawBitmapAt(background, Point(x, y), 0);
    // Large enough for any 32-bit ID: 11 characters, two brackets and the terminator make 14.
    char8 id[24] {};
    std::snprintf(id, sizeof(id), cycle ? "[%d]" : "%d", int(listed.getID()));
    drawText(port, utf8String(id), shifted(kCellId, x, y), font(17, true, kTextBlack), kLeft);
    drawText(port, listed.name(), shifted(kCellName, x, y), font(14, true, kTextBlack), kLeft);
    port.setBrush(UBrush(colourOf(markerColour(index), 0xFFFF)));
    port.fillRect(shifted(kCellColour, x, y));
    const int32 format = model() ? model()->timeFormat() : 1;
    const UFont timeFace = font(13, true, kTextGrey);
    String text;
    if (model() && model()->positionToText(listed.position(), format, text))
        drawText(port, text, shifted(kCellStart, x, y), timeFace, kCentred);
    if (cycle && model() && model()->positionToText(listed.end(), format, text))
        drawText(port, text, shifted(kCellEnd, x, y), timeFace, kCentred);
    // Without a project length the bars have no scale: none is drawn.
    if (!(m_projectLength > 0))
        return;
    const Rect bar = shifted(kCellBar, x, y);
    // The clamp keeps a marker beyond the project's end from drawing its bar out of the cell.
    const int32 startEnd = bar.left + std::min(stripX(listed.position(), kBarWidth), kBarWidth);
    port.setBrush(UBrush(UColor(kStartBarColour)));
    port.fillRect(Rect(bar.left, bar.top, startEnd, bar.bottom));
    if (!cycle)
        return;
    // The cycle's bar starts where the start bar stops, so the two read as one line: time before
    // the cycle, then the cycle itself.
    const int32 cycleEnd = bar.left + std::min(stripX(listed.end(), kBarWidth), kBarWidth);
    port.setBrush(UBrush(UColor(kCycleBarColour)));
    port.fillRect(Rect(startEnd, bar.top, cycleEnd, bar.bottom));
}

void TransportMarkerView::drawCells(UDrawDevice& port)
{
    if (!m_animating && !m_dragging) {
        for (int32 row = 0; row < kVisibleRows; ++row) {
            for (int32 column = 0; column < kColumns; ++column) {
                const int32 index = kColumns * (m_topRow + row) + column;
                if (index < markerCount())
                    drawCell(port, index, column, kListArea.top + kCellTopGap + kRowPitch * row);
            }
        }
        return;
    }
    // At position 2.25 the first row is 2 and the fraction 0.25, so that row's bottom edge lies
    // 0.75 of a pitch below the list's top. Dragged past the top to -0.25, floor gives row -1 and
    // fraction 0.75; the index test below drops that row's cells.
    const double fraction = m_scrollPosition - std::floor(m_scrollPosition);
    const int32 firstRow = int32(std::floor(m_scrollPosition));
    // One row more than at rest, because a grid between two rows shows parts of four.
    for (int32 j = 1; j <= kVisibleRows + 1; ++j) {
        // Measured from the row's bottom edge. It meets the resting layout without a jump only
        // while kCellTopGap + kCellHeight equals kRowPitch.
        const int32 y = kListArea.top + int32(std::floor((double(j) - fraction) * kRowPitch + 0.5)) - kCellHeight;
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 index = kColumns * (firstRow + j - 1) + column;
            if (index >= 0 && index < markerCount())
                drawCell(port, index, column, y);
        }
    }
}

bool TransportMarkerView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    UDrawPort port(this);
    drawToolTexts(port, update);
    Rect saved;
    port.getClipRect(saved);
    if (meets(update, kStripArea)) {
        // renderStrip only adds flags, so it gets a new bitmap each time; drawn into the old one,
        // flags of moved or removed markers would remain.
        if (m_stripDirty)
            m_strip = adoptRef(new UBitmap(Point(kStripWidth, kStripHeight), 0));
        if (m_project) {
            // The dirty mark is cleared only when a project is there to render, so a strip marked
            // dirty without one is rendered once a project arrives.
            if (m_stripDirty) {
                renderStrip();
                m_stripDirty = false;
            }
            port.setClipRect(kStripArea);
            port.drawBitmapAt(m_strip.get(), kStripOrigin, 0);
            // The locate bar and the arrow are drawn over the kept strip and not into it, so they
            // can move without the flags being rendered again.
            if (m_projectLength > 0) {
                if (UBitmap* bar = m_bitmaps[kLocateBar].get())
                    port.drawBitmapAt(bar, Point(kStripOrigin.x + m_locateBarOffset, kStripOrigin.y), 0);
                UBitmap* arrow = m_bitmaps[kSelectArrow].get();
                if (arrow && m_currentMarker >= 0 && m_currentMarker < markerCount()) {
                    // Uses the same span as the flags in renderStrip; with another one the arrow
                    // would drift away from its marker's flag.
                    const int32 x = stripX(marker(m_currentMarker)->position(), kStripWidth - kFlagWidth);
                    port.drawBitmapAt(arrow, Point(kStripOrigin.x + x - kArrowHalf, kStripOrigin.y), 0);
                }
            }
            port.setClipRect(saved);
        }
    }
    if (meets(update, kListArea)) {
        port.setClipRect(kListArea);
        drawCells(port);
        const NumKeyPopup* keypad = viewManager() ? viewManager()->keypadPopup() : nullptr;
        const bool popupOpen = m_trackPopup->isOpen() || m_typePopup->isOpen() || m_sortPopup->isOpen()
            || m_functionPopup->isOpen();
        UBitmap* hint = m_bitmaps[kScrollArrow].get();
        // The scroll hint appears only when there is something to scroll, no popup or keypad is
        // open, and the drag modifier is held or a drag is running.
        if (hint && !(keypad && keypad->isOpen()) && !popupOpen && gridRows() > kVisibleRows
            && (modifierHeld(kDragModifier) || m_dragging))
            port.drawBitmapAt(hint, kScrollHint, 0);
        port.setClipRect(saved);
    }
    if (meets(update, kScrollBarArea)) {
        if (m_animating || m_dragging)
            m_scrollBar->drawFraction(port, m_scrollPosition, gridRows(), kVisibleRows, true);
        else
            m_scrollBar->drawInt(port, m_topRow, gridRows(), kVisibleRows, true);
    }
    return true;
}

// bit is a mask, not a bit number. Without a display manager or its modifiers value, no modifier
// counts as held.
bool TransportMarkerView::modifierHeld(int32 bit) const
{
    IValue* keys = displayManager() ? displayManager()->modifiers() : nullptr;
    return keys && (keys->getValue() & bit) != 0;
}

int32 TransportMarkerView::cellAt(const Point& point) const
{
    if (!kListArea.pointInside(point))
        return -1;
    // Repeats the row geometry of drawCells, so a change to one needs the same change in the
    // other, or touches land on the wrong cell.
    const bool moving = m_animating || m_dragging;
    const double fraction = moving ? m_scrollPosition - std::floor(m_scrollPosition) : 0;
    const int32 firstRow = moving ? int32(std::floor(m_scrollPosition)) : m_topRow;
    const int32 rows = moving ? kVisibleRows + 1 : kVisibleRows;
    for (int32 j = 0; j < rows; ++j) {
        const int32 bottom = moving ? kListArea.top + int32(std::floor((double(j + 1) - fraction) * kRowPitch + 0.5))
                                    : kListArea.top + kRowPitch * (j + 1);
        const int32 top = bottom - kCellHeight;
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 left = kListArea.left + kColumnPitch * column;
            if (left > kLastColumnStart)
                break;
            if (!Rect(left, top, left + kCellWidth, bottom).pointInside(point))
                continue;
            // At rest with m_topRow 2, the third cell of the second row is 4 * (2 + 1) + 2 = 14. A
            // cell place beyond the last marker gives -1, as do the gaps between cells.
            const int32 index = kColumns * (firstRow + j) + column;
            return index >= 0 && index < markerCount() ? index : -1;
        }
    }
    return -1;
}

bool TransportMarkerView::onMouseDown(UPoint& p)
{
    if (!kListArea.pointInside(p))
        return TouchPanelView::onMouseDown(p);
    // Tested before m_animating, so that a finger with the modifier can catch a grid that is still
    // scrolling; a plain touch during the animation goes to the base class.
    if (gridRows() > kVisibleRows && modifierHeld(kDragModifier)) {
        dragScroll(p.y);
        return true;
    }
    if (m_animating)
        return TouchPanelView::onMouseDown(p);
    stroke(p);
    return true;
}

void TransportMarkerView::dragScroll(int32 y0)
{
    const int32 touchRow = m_topRow;
    // A running animation is taken over at the position it has reached. At rest m_scrollPosition
    // may be left over from an earlier scroll, so it is set from m_topRow.
    if (m_animating)
        stopAnimation();
    else
        m_scrollPosition = m_topRow;
    m_dragging = true;
    const double p0 = m_scrollPosition;
    IViewEventController* controller = viewEventController();
    DragSamples samples(kFlingWindowMs, controller ? controller->getTickCount() : 0, y0);
    UPoint point(0, y0);
    // Runs until the finger loop ends. The row count is tested on each turn because the list can
    // be rebuilt meanwhile and become too short to scroll.
    while (tracking() && gridRows() > kVisibleRows) {
        // The grid follows the finger: moving up by one kRowPitch adds 1 to the position.
        // kDragOverscroll lets it go a little past either end.
        const double p = std::clamp(
            p0 - double(point.y - y0) / kRowPitch, -kDragOverscroll, double(highestFirstRow()) + kDragOverscroll);
        if (p != m_scrollPosition) {
            m_scrollPosition = p;
            markStripDirty();
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        getMousePos(point);
        samples.add(controller ? controller->getTickCount() : 0, point.y);
    }
    m_dragging = false;
    // With too few rows left or the tab deactivated, no animation is started and m_topRow keeps
    // its value.
    if (gridRows() <= kVisibleRows || !isActive()) {
        markStripDirty();
        invalidatePanel();
        return;
    }
    constexpr DragSamples::FlingRule kFling { 25, 100, 0.2 };
    // Rounds to the nearest row: 2.4 rests on 2, 2.6 on 3.
    const int32 restRow = int32(std::floor(m_scrollPosition + 0.5));
    // The clamp keeps the chosen row within the list as it is now, whatever the fling asks for.
    m_topRow = std::clamp(samples.flingRow(kFling, kVisibleRows, touchRow, restRow), 0, highestFirstRow());
    enableScrollButtons();
    markStripDirty();
    // Comes after m_topRow is set, as that is the animation's target; it also brings an
    // overscrolled grid back to a real row.
    startAnimation(m_scrollPosition);
}

void TransportMarkerView::touchMarker(int32 index, bool selectTo, bool exclusive)
{
    if (m_touchMode->getValue() == kSelectMode) {
        marker(index)->select(selectTo, exclusive);
        return;
    }
    locate(index);
}

void TransportMarkerView::locate(int32 index)
{
    m_touchedMarker = index;
    m_currentMarker = index;
    const KIV_Marker& listed = *marker(index);
    if (m_time)
        setTimeOf(m_time.get(), listed.position());
    if (!m_cycleOnLocate || m_cycleOnLocate->getValue() == 0)
        return;
    // A position marker has no end, so its own position serves as both: one at 12 s sets the
    // cycle's start and end to 12.
    const double end = isCycle(listed) ? listed.end() : listed.position();
    if (m_cycleStart)
        setTimeOf(m_cycleStart.get(), listed.position());
    if (m_cycleEnd)
        setTimeOf(m_cycleEnd.get(), end);
}

void TransportMarkerView::stroke(const UPoint& start)
{
    const int32 first = cellAt(start);
    if (first < 0)
        return;
    const bool selectMode = m_touchMode->getValue() == kSelectMode;
    bool exclusive = modifierHeld(kExclusiveModifier);
    // The first cell decides for the whole stroke: begun on a selected marker it deselects what it
    // crosses, otherwise it selects. With the exclusive modifier held at the start it selects in
    // either case.
    const bool selectTo = exclusive || !isSelected(first);
    IViewEventController* controller = viewEventController();
    UPoint previous = start;
    UPoint current = start;
    int32 last = m_touchedMarker;
    while (tracking()) {
        const double dx = current.x - previous.x;
        const double dy = current.y - previous.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // Samples the path between two finger positions, so a fast stroke does not jump over
        // cells. For a move of 30 right and 40 down the distance is 50, and the sample at v = 10
        // lies 6 right and 8 down.
        for (int32 v = kStrokeStep; distance > kStrokeStep && v < distance; v += kStrokeStep) {
            const Point between(previous.x + int32(std::lround(dx * v / distance)),
                previous.y + int32(std::lround(dy * v / distance)));
            const int32 k = cellAt(between);
            // Acts only on entering another cell, so several samples inside one cell touch its
            // marker once.
            if (k != last) {
                if (k >= 0)
                    touchMarker(k, selectTo, exclusive);
                invalidatePanel();
            }
            last = k;
        }
        const int32 k = cellAt(current);
        if (k != m_touchedMarker) {
            // In locate mode locate() sets m_touchedMarker itself, so the last located marker
            // stays marked when the finger slides off the cells.
            if (selectMode)
                m_touchedMarker = k;
            if (k >= 0)
                touchMarker(k, selectTo, exclusive);
            invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        previous = current;
        getMousePos(current);
        // Read again for the next step, so the modifier can change during a stroke, while selectTo
        // stays as the first cell set it.
        exclusive = modifierHeld(kExclusiveModifier);
    }
    if (selectMode)
        m_touchedMarker = -1;
    invalidatePanel();
}

void TransportMarkerView::scrollByButton(int32 direction)
{
    const int32 target = m_topRow + direction;
    // A press beyond either end of the list changes nothing.
    if (target < 0 || target > highestFirstRow())
        return;
    markStripDirty();
    // While the grid is moving only the target changes and the running timer follows it, so quick
    // presses add up without a jump back.
    if (m_animating) {
        m_topRow = target;
    } else {
        const double from = m_topRow;
        m_topRow = target;
        startAnimation(from);
    }
    enableScrollButtons();
}

void TransportMarkerView::startAnimation(double from)
{
    m_scrollPosition = from;
    // If the timer is missing or does not start, m_animating stays false and the grid is drawn at
    // m_topRow at once.
    m_animating = m_timer && m_timer->start();
    if (!m_animating)
        invalidatePanel();
}

void TransportMarkerView::stopAnimation()
{
    if (m_timer)
        m_timer->stop();
    m_animating = false;
}

void TransportMarkerView::stepAnimation()
{
    // Ignores a timer message that arrives after the animation was stopped.
    if (!m_animating)
        return;
    // Each step covers a fixed share of the remaining distance, so the grid slows down as it nears
    // the row and would not land on it exactly; the kScrollRest test ends the approach.
    m_scrollPosition += (double(m_topRow) - m_scrollPosition) * kScrollShare;
    if (std::abs(double(m_topRow) - m_scrollPosition) <= kScrollRest)
        stopAnimation();
    // Also needed after the last step: with m_animating cleared, this redraw places the cells
    // exactly on m_topRow.
    invalidatePanel();
}
