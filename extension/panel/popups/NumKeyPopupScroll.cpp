/*
 * Scrolls a list by keeping two positions: m_topRow, the whole row it settles on, and
 * m_scrollPosition, the fractional place drawn while it moves. Buttons and drags set the target
 * row and start the timer, whose messages let ease close the gap; showRow and setCount jump
 * without easing. The button and drag loops let events through on each pass, so the count can
 * change under them. build must run before touches and drawing, as these use the timer and the
 * scroll bar.
 */
#include "extension/panel/popups/NumKeyPopupScroll.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cmath>

using namespace Quillmark;

namespace {

constexpr const char8* kScrollTimerMessage = "Timer";
constexpr uint32 kScrollFirstRepeatMs = 650;
constexpr uint32 kScrollRepeatMs = 50;
constexpr uint32 kScrollFlingWindowMs = 300;
constexpr DragSamples::FlingRule kScrollFling { 25, 100, 0.25 };
// How far past its ends a drag pulls the list, in rows.
constexpr double kScrollOvershoot = 0.25;
constexpr double kScrollEaseFactor = 0.25;
constexpr double kScrollEaseDone = 0.01;
constexpr float kScrollGreyedGray = 0.5f;
constexpr float kScrollGreyedAlpha = 0.5f;
const Rect kScrollBarArea(758, 122, 762, 410);
const Point kScrollDragHintAt(356, 160);

uint32 scrollTicks()
{
    // Without a controller the time stands at 0, so a held button scrolls once and never repeats.
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

} // namespace

NumKeyPopupScroll::NumKeyPopupScroll(NumKeyPopup* popup, const Rect& body, std::function<void(const Rect&)> redraw)
    : m_popup(popup)
    , m_body(body)
    , m_redraw(std::move(redraw))
{
    QM_ASSERT(popup, "a page's scroll belongs to its popup");
}

NumKeyPopupScroll::~NumKeyPopupScroll()
{
    // The timer was made with this object as its receiver, so it must not run on after it.
    if (m_timer)
        m_timer->stop();
}

void NumKeyPopupScroll::build()
{
    m_upButton = getPanelBitmap(*this, "list_btn_scroll_up_l");
    m_downButton = getPanelBitmap(*this, "list_btn_scroll_down_l");
    if (m_upButton)
        m_greyedUp = getDesaturatedBitmap(m_upButton.get(), kScrollGreyedGray, kScrollGreyedAlpha);
    if (m_downButton)
        m_greyedDown = getDesaturatedBitmap(m_downButton.get(), kScrollGreyedGray, kScrollGreyedAlpha);
    m_dragHint = getPanelBitmap(*this, "scroll_arrow");
    m_scrollBar = adoptRef(new ScrollBar(URect(kScrollBarArea)));
    m_timer = adoptRef(new UTimer(this, 0, kEaseMs));
    m_timer->stop();
}

void NumKeyPopupScroll::setCount(int32 count)
{
    m_count = count;
    m_topRow = 0;
    // The page may set a count before build has made the timer. Only the buttons are redrawn here;
    // the list's body is left to the caller.
    if (m_timer)
        stopEasing();
    redrawButtons();
}

void NumKeyPopupScroll::showRow(int32 index)
{
    if (m_dragging || index < 0)
        return;
    // With 10 rows the last top row is 5: index 4 gives top 2, index 9 gives 5. With 3 rows
    // lastTopRow is -2, and the outer max brings the top back to 0.
    const int32 top = std::max(std::min(index - 2, lastTopRow()), 0);
    if (top == m_topRow)
        return;
    m_topRow = top;
    stopEasing();
    m_redraw(m_body);
    redrawButtons();
}

int32 NumKeyPopupScroll::modifierBits() const
{
    JMU::MultiFunctionDisplayManager* manager = m_popup->displayManager();
    IValue* keys = manager ? manager->modifiers() : nullptr;
    return keys ? keys->getValue() : 0;
}

bool NumKeyPopupScroll::tracking() const
{
    UWindow* window = m_popup->getWindow();
    return m_popup->isOpen() && window && window->isShown() && m_popup->getMouseButtons() != 0;
}

Point NumKeyPopupScroll::pointer() const
{
    UPoint point;
    m_popup->getMousePos(point);
    return point;
}

void NumKeyPopupScroll::flushEvents()
{
    if (IViewEventController* controller = viewEventController())
        controller->flushDisplay();
}

void NumKeyPopupScroll::redrawButtons()
{
    m_redraw(kUpButton);
    m_redraw(kDownButton);
}

// Buttons and easing

bool NumKeyPopupScroll::pressButton(const Point& point)
{
    if (m_topRow > 0 && kUpButton.pointInside(point)) {
        holdButton(m_upHeld, -1);
        m_redraw(kUpButton);
        return true;
    }
    if (m_topRow <= lastTopRow() && kDownButton.pointInside(point)) {
        holdButton(m_downHeld, 1);
        m_redraw(kDownButton);
        return true;
    }
    return false;
}

void NumKeyPopupScroll::holdButton(bool& held, int32 step)
{
    held = true;
    scrollRow(step);
    uint32 lastStep = scrollTicks();
    bool repeating = false;
    while (tracking()) {
        flushEvents();
        const uint32 now = scrollTicks();
        // The unsigned difference stays right when the tick count wraps. The long wait applies
        // only until the first repeat.
        if (now - lastStep >= (repeating ? kScrollRepeatMs : kScrollFirstRepeatMs)) {
            repeating = true;
            lastStep = now;
            scrollRow(step);
        }
    }
    held = false;
}

void NumKeyPopupScroll::scrollRow(int32 step)
{
    if (m_dragging || (step < 0 ? m_topRow <= 0 : m_topRow >= lastTopRow()))
        return;
    // Steps taken during an easing move only the target; the drawn position goes on from where it
    // is, so fast repeats don't jump. If the timer fails to start, the list is drawn at the new
    // row at once.
    if (!m_animating) {
        m_scrollPosition = m_topRow;
        m_animating = m_timer->start();
    }
    m_topRow += step;
    m_redraw(m_body);
    redrawButtons();
}

bool NumKeyPopupScroll::startEasing()
{
    m_animating = m_timer->start();
    return m_animating;
}

void NumKeyPopupScroll::stopEasing()
{
    m_timer->stop();
    m_animating = false;
}

void NumKeyPopupScroll::ease()
{
    // Each tick covers a quarter of what is left: one row's step goes 0.25, 0.4375 and so on, and
    // is within 0.01 after 17 ticks, about 340 ms.
    m_scrollPosition += (m_topRow - m_scrollPosition) * kScrollEaseFactor;
    if (std::abs(m_topRow - m_scrollPosition) <= kScrollEaseDone)
        stopEasing();
    m_redraw(m_body);
}

int32 NumKeyPopupScroll::handleMessage(FMessage& message)
{
    if (message.isMessage(kScrollTimerMessage)) {
        // A tick that arrives after the easing stopped, or from another timer, is consumed without
        // moving the list.
        if (m_animating && message.getObject(kScrollTimerMessage) == m_timer.get())
            ease();
        return 1;
    }
    return CmObject::handleMessage(message);
}

// The list

bool NumKeyPopupScroll::dragsOnTouch() const
{
    return m_count > kVisibleRows && (modifierBits() & kDragModifier);
}

void NumKeyPopupScroll::drag(const Point& start)
{
    // A drag that catches the list mid-easing takes it up at its drawn position, not at the target
    // row.
    if (m_animating)
        stopEasing();
    else
        m_scrollPosition = m_topRow;
    m_dragging = true;
    const double from = m_scrollPosition;
    DragSamples samples(kScrollFlingWindowMs, scrollTicks(), start.y);
    int32 y = start.y;
    do {
        // Moving the pointer up by 58 px adds one row. The clamp needs its lower bound below the
        // upper, which holds only while there are more rows than shown; hence the caller's
        // dragsOnTouch check and the count test in the loop.
        const double position
            = std::clamp(from - double(y - start.y) / kRowPitch, -kScrollOvershoot, lastTopRow() + kScrollOvershoot);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            m_redraw(m_body);
        }
        flushEvents();
        y = pointer().y;
        samples.add(scrollTicks(), y);
    } while (tracking() && m_count > kVisibleRows);
    m_dragging = false;
    // The list shrank during the drag, so there is nothing to fling; it is redrawn at rest from
    // the row setCount chose.
    if (m_count <= kVisibleRows) {
        m_redraw(m_body);
        return;
    }
    // The overshoot is at most a quarter row, so this rounds to a row within the list: -0.25 gives
    // 0, 3.6 gives 4.
    const int32 rest = int32(m_scrollPosition + 0.5);
    m_topRow = std::clamp(samples.flingRow(kScrollFling, kVisibleRows, m_topRow, rest), 0, lastTopRow());
    // The easing carries the list from where it was released to the chosen row; without a timer no
    // tick would redraw it.
    if (!startEasing())
        m_redraw(m_body);
    redrawButtons();
}

int32 NumKeyPopupScroll::rowAt(const Point& point) const
{
    for (int32 row = 0; row < kVisibleRows && m_topRow + row < m_count; ++row) {
        // Uses the resting layout, even during an easing. With top row 3, y 190 lies in the second
        // row (180 to 236) and gives 4; the gap between rows belongs to none.
        const int32 top = kFirstRow.top + row * kRowPitch;
        if (Rect(kFirstRow.left, top, kFirstRow.right, top + (kFirstRow.bottom - kFirstRow.top)).pointInside(point))
            return m_topRow + row;
    }
    return -1;
}

void NumKeyPopupScroll::forEachRow(const std::function<void(int32 index, int32 top)>& draw) const
{
    if (m_animating || m_dragging) {
        // A partly scrolled list uncovers a sixth row: position 2.5 draws row 2 at 93 and row 3 at
        // 151. floor, unlike a cast, turns -0.25 into -1, so draw must accept index -1 as well as
        // indices past the end.
        const double whole = std::floor(m_scrollPosition);
        const double fraction = m_scrollPosition - whole;
        for (int32 row = 0; row <= kVisibleRows; ++row)
            draw(int32(whole) + row, kFirstRow.top + int32(std::lround((row - fraction) * kRowPitch)));
        return;
    }
    for (int32 row = 0; row < kVisibleRows; ++row)
        draw(m_topRow + row, kFirstRow.top + row * kRowPitch);
}

// Drawing

void NumKeyPopupScroll::drawButton(
    UDrawDevice& device, UBitmap* bitmap, UBitmap* greyed, bool enabled, bool held, const Rect& place)
{
    UBitmap* shown = enabled ? bitmap : greyed;
    if (!shown)
        return;
    const int32 height = place.bottom - place.top;
    // The held picture lies below the normal one in the same bitmap: for a 34 px button it starts
    // at y 34. A disabled button shows the first picture of its greyed copy, even while held.
    const int32 state = enabled && held ? height : 0;
    device.drawBitmap(shown, Rect(0, state, shown->getWidth(), state + height), place, 0);
}

void NumKeyPopupScroll::drawControls(UDrawDevice& device)
{
    if (m_animating || m_dragging)
        m_scrollBar->drawFraction(device, m_scrollPosition, m_count, kVisibleRows, false);
    else
        m_scrollBar->drawInt(device, m_topRow, m_count, kVisibleRows, false);
    // The hint stays for the whole drag, even if the modifier is let go before the pointer.
    if (m_dragHint && m_count > kVisibleRows && ((modifierBits() & kDragModifier) || m_dragging))
        device.drawBitmapAt(m_dragHint.get(), kScrollDragHintAt, 0);
    drawButton(device, m_upButton.get(), m_greyedUp.get(), m_topRow > 0, m_upHeld, kUpButton);
    drawButton(device, m_downButton.get(), m_greyedDown.get(), m_topRow < lastTopRow(), m_downHeld, kDownButton);
}
