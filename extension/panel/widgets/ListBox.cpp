/*
 * Draws a scrolling list of text rows and handles its touches. m_topRow is the row the list rests
 * on or moves towards, while m_scrollPosition is the fractional row drawn during an animation or a
 * drag. Timer messages bring the second to the first. A touch runs in a loop inside onMouseDown
 * until it is released or the popup closes, with pending events processed on each pass, so list
 * state can change in the middle of a touch. Redraws go through the owner and are dropped while
 * the list is hidden.
 */
#include "extension/panel/widgets/ListBox.h"

#include "extension/panel/widgets/IListBoxOwner.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/runtime/messages/FMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Quillmark;

namespace {

constexpr const char8* kScrollTimerMessage = "Timer";
constexpr int32 kNarrowRowWidth = 169;
constexpr int32 kDefaultVisibleRows = 8;
constexpr int32 kFontSize = 14;
constexpr float kDisabledGrayFactor = 0.5f;
constexpr float kDisabledAlphaFactor = 0.5f;
// The animation moves a quarter of the remaining distance per tick and ends within 0.01 row.
constexpr double kAnimationShare = 0.25;
constexpr double kAnimationEnd = 0.01;
// A drag may overshoot either end by a quarter row.
constexpr double kOvershoot = 0.25;
// Flicks: below 26 px the list settles on the nearest row; up to 100 px it moves a page;
// beyond, a quarter row per pixel.
constexpr int32 kFlickMinimum = 26;
constexpr int32 kFlickPage = 100;
constexpr double kFlickRowsPerPixel = 0.25;
// The scroll indicator's size, by which it is centred on the rows.
constexpr int32 kIndicatorWidth = 88;
constexpr int32 kIndicatorHeight = 214;
constexpr int32 kMarkerWidth = 12;
constexpr int32 kTextInset = 4;
constexpr int32 kTextRightInset = 2;
constexpr const char16* kMarker = u">";

// The strip of the scroll bar beside the rows of a list at rect.
URect scrollBarFrame(const URect& rect, int32 rowWidth, int32 visibleRows)
{
    // A list made without a rectangle gets an empty bar frame until setRect supplies the real one.
    if (rect.isEmpty())
        return URect();
    return URect(rect.left + rowWidth + 5, rect.top + 3, rect.left + rowWidth + 9,
        rect.top + visibleRows * ListBox::kRowPitch - 5);
}

// A button bitmap holds two pictures of equal height, one above the other, so a button on screen
// is half as high as its bitmap.
int32 halfHeight(UBitmap* bitmap)
{
    return bitmap ? bitmap->getHeight() / 2 : 0;
}

int32 bitmapWidth(UBitmap* bitmap)
{
    return bitmap ? bitmap->getWidth() : 0;
}

void drawListBitmap(UDrawDevice& port, UBitmap* bitmap, int32 left, int32 top)
{
    if (bitmap)
        port.drawBitmapAt(bitmap, Point(left, top), 0);
}

OPtr<UBitmap> disabled(UBitmap* bitmap)
{
    return bitmap ? getDesaturatedBitmap(bitmap, kDisabledGrayFactor, kDisabledAlphaFactor) : OPtr<UBitmap>();
}

// Without a controller the time stands at 0: a held button then never repeats, and a drag collects
// one sample and so ends without a flick.
uint32 ticks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

// The touch loops call this on each pass, since they do not return to their caller while the touch
// lasts.
void processPendingEvents()
{
    if (IViewEventController* controller = viewEventController())
        controller->flushDisplay();
}

} // namespace

ListBox::ListBox(IListBoxOwner* owner, int32 rowWidth, const URect& rect, int32 visibleRows)
    : m_owner(owner)
    , m_rowWidth(rowWidth)
    , m_rect(rect)
    , m_visibleRows(visibleRows)
{
    QM_ASSERT(owner, "a list belongs to a popup");
    QM_ASSERT(visibleRows > 0, "a list shows at least one row");
    m_scrollBar = adoptRef(new ScrollBar(scrollBarFrame(rect, rowWidth, visibleRows)));
    m_scrollIndicator = getPanelBitmap(*this, "scroll_arrow");
    m_timer = adoptRef(new UTimer(this, 0, kTimerInterval));
    // The timer rests until startAnimation or flick starts it.
    m_timer->stop();
}

ListBox::ListBox(IListBoxOwner* owner)
    : ListBox(owner, kNarrowRowWidth, URect(), kDefaultVisibleRows)
{
}

ListBox::~ListBox()
{
    // The timer was made with this list as its target, so it must not tick once the list is gone.
    m_timer->stop();
}

void ListBox::loadBitmaps(BitmapNames names)
{
    // The order of names is fixed: odd row, even row, selected row, selection frame, up button,
    // down button.
    m_oddRow = getPanelBitmap(*this, names[0]);
    m_evenRow = getPanelBitmap(*this, names[1]);
    m_selectedRow = getPanelBitmap(*this, names[2]);
    m_selectionFrame = getPanelBitmap(*this, names[3]);
    m_upButton = getPanelBitmap(*this, names[4]);
    m_downButton = getPanelBitmap(*this, names[5]);
    // The disabled pictures are derived from the buttons just loaded, so they have to follow them.
    // A missing button leaves its disabled picture null too.
    m_disabledUp = disabled(m_upButton.get());
    m_disabledDown = disabled(m_downButton.get());
}

void ListBox::setItems(std::vector<String> texts, std::vector<bool> flags)
{
    // The count is read before the texts are moved out of the parameter. flags may be shorter than
    // texts; items without a flag are drawn unmarked.
    m_count = int32(texts.size());
    m_texts = std::move(texts);
    m_flags = std::move(flags);
    stopAnimation();
    m_selected = -1;
    m_topRow = 0;
    redraw();
}

void ListBox::clear()
{
    setItems({}, {});
}

void ListBox::clearSelection()
{
    if (m_selected < 0)
        return;
    m_selected = -1;
    if (m_shown)
        redraw();
}

void ListBox::select(int32 index)
{
    if (index < 0 || index >= m_count || index == m_selected)
        return;
    m_selected = index;
    // Scrolls no further than needed to bring the item into view. With 8 visible rows and top row
    // 0, selecting item 10 gives top row 3, which puts the item in the last row.
    int32 top = m_topRow;
    if (index < m_topRow)
        top = index;
    else if (index >= m_topRow + m_visibleRows)
        top = index - m_visibleRows + 1;
    if (m_shown) {
        redraw();
        // The animation starts before m_topRow changes, because startAnimation takes the old top
        // row as its starting position. If one is already running, it just gets a new target.
        if (top != m_topRow && !m_animating)
            startAnimation();
    }
    m_topRow = top;
}

void ListBox::deselect()
{
    m_selected = -1;
    redraw();
}

void ListBox::show()
{
    m_shown = true;
    // Opens at the top unless the selection lies below the first page: with 8 rows, item 7 keeps
    // top row 0 and item 10 gives 3.
    m_topRow = m_selected > m_visibleRows - 1 ? m_selected - m_visibleRows + 1 : 0;
    redraw();
}

void ListBox::hide()
{
    m_shown = false;
}

void ListBox::setHighlightSelectedRow(bool on)
{
    if (on == m_highlightSelectedRow)
        return;
    m_highlightSelectedRow = on;
    redraw();
}

void ListBox::setRect(const URect& rect, bool redrawPanel)
{
    m_rect = rect;
    // The bar's frame is derived from the list's rectangle and has to move with it.
    m_scrollBar->setFrame(scrollBarFrame(rect, m_rowWidth, m_visibleRows));
    // The parameter hides the method of the same name, hence the explicit this. Redrawing the
    // whole panel also covers the place the list has left.
    if (redrawPanel)
        this->redrawPanel();
}

void ListBox::stopAnimation()
{
    m_timer->stop();
    m_animating = false;
}

bool ListBox::startAnimation()
{
    // Callers set the new m_topRow after this call, so that the position starts at the old row. If
    // the timer does not start, m_animating falls back to false and the list is drawn directly at
    // its target.
    m_animating = true;
    m_scrollPosition = m_topRow;
    if (!m_timer->start())
        m_animating = false;
    return m_animating;
}

void ListBox::redraw()
{
    if (m_shown)
        m_owner->invalidateListRect(m_rect);
}

void ListBox::redrawPanel()
{
    if (m_shown)
        m_owner->invalidateListRect(URect());
}

Rect ListBox::upButton() const
{
    UBitmap* bitmap = m_upButton.get();
    return Rect(m_rect.left + 1, m_rect.bottom - halfHeight(bitmap), m_rect.left + 1 + bitmapWidth(bitmap), m_rect.bottom);
}

Rect ListBox::downButton() const
{
    UBitmap* bitmap = m_downButton.get();
    return Rect(
        m_rect.right - 1 - bitmapWidth(bitmap), m_rect.bottom - halfHeight(bitmap), m_rect.right - 1, m_rect.bottom);
}

// The area ends 2 pixels short of the last row's pitch. It serves both as the touch area of the
// rows and as their clip when drawing.
Rect ListBox::rowsArea() const
{
    return Rect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + kRowPitch * m_visibleRows - 2);
}

// With 20 items and 8 rows the last top row is 12; a list that fits gives 0.
int32 ListBox::lastTopRow() const
{
    return std::max(0, m_count - m_visibleRows);
}

bool ListBox::canScrollDown() const
{
    return m_topRow < m_count - m_visibleRows;
}

int32 ListBox::handleMessage(FMessage& message)
{
    if (!message.isMessage(kScrollTimerMessage) || message.getObject(kScrollTimerMessage) != m_timer.get())
        return CmObject::handleMessage(message);
    // A tick that arrives after the animation has stopped is consumed without moving anything.
    if (!m_animating)
        return 0;
    // The target is read anew on each tick, so steps taken meanwhile extend the movement. From 0
    // towards 4 the position runs 1, 1.75, 2.3125.
    m_scrollPosition += (m_topRow - m_scrollPosition) * kAnimationShare;
    // Quarter steps only approach the target, so the animation ends once close enough. Drawing
    // then switches to m_topRow, which puts the rows exactly in place.
    if (std::abs(m_topRow - m_scrollPosition) <= kAnimationEnd)
        stopAnimation();
    redraw();
    return 0;
}

// Touches

void ListBox::stepUp()
{
    if (m_dragging || m_topRow <= 0)
        return;
    // Started before the row changes, to keep the old row as the starting position; a step during
    // an animation moves the target alone.
    if (!m_animating)
        startAnimation();
    --m_topRow;
}

void ListBox::stepDown()
{
    if (m_dragging || !canScrollDown())
        return;
    if (!m_animating)
        startAnimation();
    ++m_topRow;
}

void ListBox::holdButton(bool& held, void (ListBox::*step)())
{
    // The first step is taken at once. The next waits for kFirstRepeatDelay after the press, and
    // later ones for kRepeatInterval after the step before.
    const uint32 pressed = ticks();
    (this->*step)();
    held = true;
    redraw();
    uint32 lastStep = pressed;
    bool repeating = false;
    // The loop goes on at the end of the list, where the step does nothing, until the touch is
    // released or the list closes.
    while (m_owner->isListOpen() && m_owner->isTouchHeld()) {
        processPendingEvents();
        const uint32 now = ticks();
        if (now - (repeating ? lastStep : pressed) > (repeating ? kRepeatInterval : kFirstRepeatDelay)) {
            repeating = true;
            // Counting from now rather than from the time the step was due means that a slow pass
            // is not followed by a burst of steps.
            lastStep = now;
            (this->*step)();
            redraw();
        }
    }
    held = false;
    redraw();
}

void ListBox::onMouseDown(const Point& point)
{
    // A button reacts only while the list can scroll its way; otherwise the touch is tested
    // against the rows.
    if (m_topRow > 0 && upButton().pointInside(point)) {
        holdButton(m_upHeld, &ListBox::stepUp);
        return;
    }
    if (canScrollDown() && downButton().pointInside(point)) {
        holdButton(m_downHeld, &ListBox::stepDown);
        return;
    }
    if (!rowsArea().pointInside(point))
        return;
    // Dragging needs the Ctrl key and more items than rows. A tap is ignored during an animation,
    // because tap finds items from m_topRow while the rows are drawn elsewhere.
    if (m_count > m_visibleRows && (m_owner->modifierKeys() & IListBoxOwner::kCtrlKey))
        drag(point.y);
    else if (!m_animating)
        tap();
}

void ListBox::tap()
{
    // The selection follows the finger. The body runs before the touch is tested, so even a very
    // short tap selects its row.
    do {
        const UPoint touch = m_owner->touchPosition();
        int32 item = -1;
        for (int32 i = 0; i < m_visibleRows && m_topRow + i < m_count; ++i) {
            const int32 top = m_rect.top + kRowPitch * i;
            if (Rect(m_rect.left, top, m_rect.left + m_rowWidth, top + kRowHeight).pointInside(touch)) {
                item = m_topRow + i;
                break;
            }
        }
        // Between rows, beside them or past the last item, item is -1 and the selection is
        // cleared.
        if (item != m_selected) {
            m_selected = item;
            redraw();
        }
        processPendingEvents();
    } while (m_owner->isListOpen() && m_owner->isTouchHeld());
    // Releasing the touch away from any item, or closing the popup during it, chooses nothing.
    if (m_owner->isListOpen() && m_selected >= 0)
        m_owner->listItemChosen(this, m_selected);
}

void ListBox::drag(int32 contactY)
{
    // A drag that interrupts an animation continues from the position on screen. At rest
    // m_scrollPosition may be stale, so it is taken from m_topRow.
    if (m_animating)
        stopAnimation();
    else
        m_scrollPosition = m_topRow;
    // A flick counts its rows from the top row before the drag, not from where the finger has
    // dragged the list.
    const int32 topBefore = m_topRow;
    m_dragging = true;
    const double start = m_scrollPosition;
    m_samples.clear();
    int32 y = contactY;
    do {
        // Moving the finger up by one kRowPitch raises the position by one row. With 20 items and
        // 8 rows it stays between -0.25 and 12.25.
        const double position = std::clamp(
            start - double(y - contactY) / kRowPitch, -kOvershoot, lastTopRow() + kOvershoot);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            redraw();
        }
        processPendingEvents();
        const uint32 now = ticks();
        y = m_owner->touchPosition().y;
        // Passes within the same tick add one sample at most.
        if (m_samples.empty() || m_samples.back().first != now)
            m_samples.emplace_back(now, y);
        // The newest sample always carries the current tick, so the loop stops before the queue is
        // empty and front stays valid.
        while (now - m_samples.front().first > kFlickWindow)
            m_samples.pop_front();
    } while (m_owner->isListOpen() && m_owner->isTouchHeld() && m_count > m_visibleRows);
    m_dragging = false;
    // The items may have been replaced while events were processed; a list that now fits has
    // nothing left to flick.
    if (m_count <= m_visibleRows) {
        redraw();
        return;
    }
    flick(topBefore);
}

void ListBox::flick(int32 topBefore)
{
    const int32 distance = m_samples.size() < 2 ? 0 : m_samples.back().second - m_samples.front().second;
    const int32 size = std::abs(distance);
    // Rounding needs no clamp: with a last top row of 12, the overshoot limits -0.25 and 12.25
    // become 0 and 12. Upward travel is negative and raises the top row: with 8 rows, 60 pixels
    // move it by 8 and 120 pixels by 30, as far as the end allows.
    if (size < kFlickMinimum)
        m_topRow = int32(m_scrollPosition + 0.5);
    else if (distance < 0)
        m_topRow = std::min(lastTopRow(),
            size <= kFlickPage ? topBefore + m_visibleRows : topBefore + int32(size * kFlickRowsPerPixel));
    else
        m_topRow = std::max(
            0, size <= kFlickPage ? topBefore - m_visibleRows : topBefore - int32(size * kFlickRowsPerPixel));
    // startAnimation is not used here, as it would reset the position to the target; the glide has
    // to begin where the finger let go.
    m_animating = true;
    if (!m_timer->start()) {
        m_animating = false;
        redraw();
    }
}

// Drawing

void ListBox::drawButton(
    UDrawDevice& port, bool enabled, bool held, UBitmap* normal, UBitmap* disabled, const Rect& destination)
{
    UBitmap* bitmap = enabled ? normal : disabled;
    if (!bitmap)
        return;
    const int32 h = halfHeight(normal);
    // The held picture is the lower half: in a bitmap 60 high, the source starts at 30.
    const int32 s = enabled && held ? h : 0;
    port.drawBitmap(bitmap, Rect(0, s, bitmap->getWidth(), s + h), destination, 0);
}

bool ListBox::highlighted(int32 item) const
{
    return m_highlightSelectedRow && item == m_selected;
}

UBitmap* ListBox::rowBackground(int32 item) const
{
    if (highlighted(item))
        return m_selectedRow.get();
    // Parity follows the item, not the place on screen, so a stripe travels with its text while
    // scrolling.
    return item % 2 == 0 ? m_evenRow.get() : m_oddRow.get();
}

void ListBox::drawRowText(UDrawDevice& port, int32 item, int32 y)
{
    UFont font(kSansFont, kFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(highlighted(item) ? kBlack : kWhite));
    port.setFont(font);
    const int32 left = m_rect.left;
    const bool marked = item < int32(m_flags.size()) && m_flags[size_t(item)];
    // A marked row gives up 12 pixels on the right instead of 2, which keeps its text clear of the
    // marker.
    const int32 textRight = left + m_rowWidth - (marked ? kMarkerWidth : kTextRightInset);
    drawPanelText(port, m_texts[size_t(item)].wideText(), Rect(left + kTextInset, y + 2, textRight, y + 30), 0x1);
    if (marked)
        drawPanelText(port, kMarker,
            Rect(left + m_rowWidth - kMarkerWidth, y + 2, left + m_rowWidth - kTextRightInset, y + 30), 0x2);
}

void ListBox::drawRows(UDrawDevice& port)
{
    for (int32 i = 0; i < m_visibleRows; ++i) {
        const int32 item = m_topRow + i;
        const int32 y = m_rect.top + kRowPitch * i;
        // Places beyond the last item still get a background, so a short list fills its area.
        drawListBitmap(port, rowBackground(item), m_rect.left, y);
        if (!m_highlightSelectedRow && item == m_selected)
            drawListBitmap(port, m_selectionFrame.get(), m_rect.left, y);
        if (item < m_count)
            drawRowText(port, item, y);
    }
    m_scrollBar->drawInt(port, m_topRow, m_count, m_visibleRows, true);
}

void ListBox::drawMovingRows(UDrawDevice& port)
{
    const double first = std::trunc(m_scrollPosition);
    const double fraction = m_scrollPosition - first;
    // One row more than fits is drawn, because a fractional position cuts off a row at the top and
    // another at the bottom.
    for (int32 i = 0; i <= m_visibleRows; ++i) {
        const int32 item = int32(first) + i;
        // At position 2.25, item 2 lies a quarter pitch above the top. The added 1 keeps the value
        // positive, so that truncation after adding 0.5 rounds to the nearest pixel; the pitch is
        // taken off again afterwards.
        const int32 y = m_rect.top + int32(std::trunc((1 + i - fraction) * kRowPitch + 0.5)) - kRowPitch;
        // The extra row gets no background without an item, so no stripe appears below the last
        // row when the list is pulled past its end.
        if (i < m_visibleRows || item < m_count)
            drawListBitmap(port, rowBackground(item), m_rect.left, y);
        if (item >= 0 && item < m_count)
            drawRowText(port, item, y);
    }
    m_scrollBar->drawFraction(port, m_scrollPosition, m_count, m_visibleRows, true);
}

void ListBox::draw(UDrawDevice& port)
{
    if (!m_shown)
        return;
    drawButton(port, m_topRow > 0, m_upHeld, m_upButton.get(), m_disabledUp.get(), upButton());
    drawButton(port, canScrollDown(), m_downHeld, m_downButton.get(), m_disabledDown.get(), downButton());
    Rect savedClip;
    port.getClipRect(savedClip);
    Rect clip;
    // Moving rows reach beyond the list's area, so they are clipped to it and to the clip already
    // set. The buttons are drawn before this clip applies.
    Rect::getIntersection(savedClip, rowsArea(), clip);
    port.setClipRect(clip);
    if (m_animating || m_dragging)
        drawMovingRows(port);
    else
        drawRows(port);
    // The caller's clip is put back before the indicator is drawn.
    port.setClipRect(savedClip);
    const bool ctrl = m_owner->modifierKeys() & IListBoxOwner::kCtrlKey;
    // The indicator appears while a drag is possible or under way. With rows 169 wide it starts 40
    // pixels from the left.
    if (m_count > m_visibleRows && (ctrl || m_dragging))
        drawListBitmap(port, m_scrollIndicator.get(), m_rect.left + (m_rowWidth - kIndicatorWidth) / 2,
            m_rect.top + (kRowPitch * m_visibleRows - kIndicatorHeight) / 2);
}
