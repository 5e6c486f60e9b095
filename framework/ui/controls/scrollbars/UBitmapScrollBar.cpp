/*
 * Draws a scroll bar from the sections of a bitmap collection and turns clicks, drags and the
 * wheel into changes of its value. computeThumb is the centre: it derives the thumb from value and
 * track length and stores the range, the thumb's length and whether it fills the track. Hit
 * testing and drag arithmetic read these fields, so it has to run before them, as track sees to.
 * track then picks the pressed part, which steers both the stepping in trackHeld and the arrow
 * picture, and clears it at the end.
 */
#include "ui/controls/scrollbars/UBitmapScrollBar.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/views/controls/ScrollWheel.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

namespace {

// The wheel's share of the span per unit with Shift held.
constexpr double kScrollBarFineWheelStep = 0.002;

int32 scrollBarInt32(double value)
{
    // Converting a double outside the int32 range is undefined, so it is clamped first: 2147483648
    // becomes 2147483647.
    return static_cast<int32>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

UBitmapScrollBar::UBitmapScrollBar(const URect& frame, UBitmapCollection* bitmaps,
    uint32 style, UValue* value, bool stretch, int32 minimumThumbMiddle, int32 drawMode)
    : UControl(frame, nullptr, UScrollValue::valueOrNew(value).get(), style)
    , m_tiled(!stretch)
    , m_vertical((style & kVertical) != 0)
    , m_minimumThumbMiddle(minimumThumbMiddle)
    , m_drawMode(drawMode)
    , m_bitmaps(bitmaps)
{
    // The first arrow's bitmap sets the bar's measures. It holds two states one after the other
    // along the bar, so an arrow is half its length: a vertical one 16 wide and 32 high gives a
    // thickness of 16 and an arrow length of 16.
    UBitmap* arrow = section(m_vertical ? kUpArrow : kLeftArrow);
    int32 across = arrow ? (m_vertical ? arrow->getWidth() : arrow->getHeight()) : 0;
    int32 along = arrow ? (m_vertical ? arrow->getHeight() : arrow->getWidth()) : 0;
    m_thickness = static_cast<int16>(across);
    m_arrowLength = static_cast<int16>((style & kNoArrows) ? 0 : along / 2);
    // The frame is only narrowed to the arrow's thickness; a thinner frame is not widened.
    URect sized = getFrame();
    if (m_vertical && m_thickness < sized.right - sized.left)
        sized.right = sized.left + m_thickness;
    if (!m_vertical && m_thickness < sized.bottom - sized.top)
        sized.bottom = sized.top + m_thickness;
    if (!(sized == getFrame()))
        setSize(sized, false);
    m_trackLength = barLength() - 2 * m_arrowLength;
    // A track of 0 would divide by zero in the next step.
    if (m_trackLength == 0)
        m_trackLength = 1;
    // A line step is about one pixel of track: a range of 1000 over 200 pixels gives 5, and a page
    // step of 25. notify replaces both when the value is a scroll value.
    m_lineStep = std::max(1, getRange() / m_trackLength);
    m_pageStep = 5 * m_lineStep;
}

UBitmap* UBitmapScrollBar::section(int32 index) const
{
    // The result may be null, so callers test it or use sectionLength.
    return m_bitmaps ? m_bitmaps->getBitmapAt(index) : nullptr;
}

// The section's extent along the bar.
int32 UBitmapScrollBar::sectionLength(int32 index) const
{
    UBitmap* bitmap = section(index);
    // A section that is not there takes no room, so the layout sums work without it.
    if (!bitmap)
        return 0;
    return m_vertical ? bitmap->getHeight() : bitmap->getWidth();
}

int32 UBitmapScrollBar::barLength() const
{
    // The length comes from the frame, because updateClientRect derives the client's thickness
    // from a bitmap.
    const URect& frame = getFrame();
    return m_vertical ? frame.bottom - frame.top : frame.right - frame.left;
}

URect UBitmapScrollBar::alongAxis(URect r, int32 start, int32 end) const
{
    // Only the edges along the bar are replaced and those across it kept, which lets the layout
    // code serve both directions.
    if (m_vertical) {
        r.top = start;
        r.bottom = end;
    } else {
        r.left = start;
        r.right = end;
    }
    return r;
}

int32 UBitmapScrollBar::getRange()
{
    UValue* value = getValueObject();
    // The difference is taken in double, since a wide minimum and maximum can overflow int32.
    return scrollBarInt32(double(value->getMax()) - value->getMin());
}

URect UBitmapScrollBar::computeThumb()
{
    m_range = getRange();
    UScrollValue* scroll = UScrollValue::cast(getValueObject());
    // A value that is not a scroll value counts as showing one unit.
    int32 visible = scroll ? scroll->getVisibleRange() : 1;
    URect thumb(0, 0, getWidth(), getHeight());
    int32 caps = m_vertical ? sectionLength(kThumbTopCap) + sectionLength(kThumbBottomCap)
                            : sectionLength(kThumbLeftCap) + sectionLength(kThumbRightCap);
    // The thumb must have room for both caps and the least middle part.
    int32 minimum = caps + m_minimumThumbMiddle;
    // The thumb's share of the track is the visible share of the whole: 50 visible with a range of
    // 150 on a track of 200 gives 50 * 200 / 200 = 50. A range of 0 fills the track and is kept
    // out of the division.
    float proportional = m_range == 0
        ? float(m_trackLength)
        : float(visible) * float(m_trackLength) / (float(visible) + float(m_range));
    // A negative or undefined length (no visible size yet) gives the shortest thumb.
    if (!(proportional >= float(minimum)))
        proportional = float(minimum);
    // The limit is one more than the track, enough for the next test to see that the thumb has no
    // room.
    m_thumbLength = static_cast<int32>(std::min(proportional, float(m_trackLength) + 1));
    // With less than one pixel to move in, the bar has no thumb to draw or grab. The stored length
    // is then the track's, rounded up to even, so 101 becomes 102.
    if (m_trackLength - m_thumbLength < 1 || m_range < 1) {
        m_thumbFillsTrack = true;
        m_thumbLength = m_trackLength + (m_trackLength & 1);
        return thumb;
    }
    m_thumbFillsTrack = false;
    UValue* value = getValueObject();
    double offset = double(value->getValue()) - value->getMin();
    // The offset is mapped to the free track and rounded. At offset 75 of 150, with 150 free
    // pixels and arrows of 16, the thumb starts at 75 + 16 = 91.
    int32 start = scrollBarInt32(
        offset * (m_trackLength - m_thumbLength) / m_range + m_arrowLength + 0.5);
    return alongAxis(thumb, start, start + m_thumbLength);
}

void UBitmapScrollBar::notify(CmObject* sender, int32 message)
{
    // The steps are read again at each notice, before the base reacts, and kept at 1 or more so
    // that a step always asks for a move.
    if (UScrollValue* scroll = UScrollValue::cast(getValueObject())) {
        m_lineStep = std::max(1, scroll->getLineStep());
        m_pageStep = std::max(1, scroll->getPageStep());
    }
    UControl::notify(sender, message);
}

int32 UBitmapScrollBar::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UControl::handleMessage(message);
    UController* controller = UController::instance();
    bool fine = controller && (controller->getModifierState() & UKeyCode::kShift);
    // Shift replaces the usual share per unit with the finer one.
    ScrollWheel::apply(*getValueObject(), message.getFloat("Distance"), m_vertical,
        fine ? kScrollBarFineWheelStep : ScrollWheel::kStepPerUnit);
    return 1;
}

void UBitmapScrollBar::onSize(const URect& oldClient)
{
    // The thumb and the second arrow both move with the length, so the whole bar is drawn anew.
    invalidate();
    UControl::onSize(oldClient);
}

void UBitmapScrollBar::updateClientRect()
{
    const URect& frame = getFrame();
    UBitmap* trackSection = section(m_vertical ? kVerticalTrack : kHorizontalTrack);
    if (m_vertical)
        setClientRectValue(Rect(0, 0, trackSection ? trackSection->getWidth() : 0,
            frame.bottom - frame.top));
    else
        setClientRectValue(Rect(0, 0, frame.right - frame.left,
            trackSection ? trackSection->getHeight() : 0));
}

// Drawing

bool UBitmapScrollBar::draw(const URect& update)
{
    int32 length = barLength();
    // The length is taken again at each draw, as the bar may have been resized since it was built.
    m_trackLength = length - 2 * m_arrowLength;
    UDrawPort port(this);
    URect whole(0, 0, getWidth(), getHeight());
    // With no room between the arrows, each gets half the bar: at a length of 15 they cover 0 to 8
    // and 8 to 15. The flag tells onMouseDown to divide the bar the same way.
    if (m_trackLength <= 0) {
        m_halfSizeArrows = true;
        int32 half = (length + 1) / 2;
        drawArrow(port, alongAxis(whole, 0, half), true);
        drawArrow(port, alongAxis(whole, half, length), false);
        return UView::draw(update);
    }
    m_halfSizeArrows = false;
    // A disabled bar shows its track and arrows but no thumb.
    if (!getValueObject()->isEnabled()) {
        drawTrack(port, update, URect(), true);
    } else {
        URect thumb = computeThumb();
        if (m_thumbFillsTrack) {
            drawTrack(port, update, URect(), true);
        } else {
            // The track is drawn in two pieces, before and after the thumb. With kTrackUnderThumb
            // the first call draws it whole and the second is not needed.
            drawTrack(port, update, thumb, true);
            if (!(getStyle() & kTrackUnderThumb))
                drawTrack(port, update, thumb, false);
            drawThumb(port, thumb);
        }
    }
    // With kNoArrows the arrow length is 0, which makes both rectangles empty, and drawArrow skips
    // them.
    URect arrow(0, 0, m_vertical ? m_thickness : m_arrowLength,
        m_vertical ? m_arrowLength : m_thickness);
    drawArrow(port, arrow, true);
    drawArrow(port, alongAxis(arrow, length - m_arrowLength, length), false);
    return UView::draw(update);
}

void UBitmapScrollBar::drawTrack(UDrawPort& port, const URect& update, const URect& thumb,
    bool before)
{
    int32 a = m_arrowLength;
    // The track reaches one pixel into the second arrow's place, so the arrows have to be drawn
    // after it.
    URect trackRect = m_vertical ? URect(0, a, getWidth(), getHeight() - a + 1)
                                 : URect(a, 0, getWidth() - a + 1, getHeight());
    if (getStyle() & kTrackEnds) {
        UBitmap* first = section(m_vertical ? kTrackTopEnd : kTrackLeftEnd);
        UBitmap* second = section(m_vertical ? kTrackBottomEnd : kTrackRightEnd);
        // The first end's length is used for both ends.
        int32 endLength = sectionLength(m_vertical ? kTrackTopEnd : kTrackLeftEnd);
        if (first)
            port.drawBitmapAt(first, Point(trackRect.left, trackRect.top), short(m_drawMode));
        trackRect = alongAxis(trackRect, startOf(trackRect) + endLength,
            endOf(trackRect) - endLength);
        if (second) {
            // The 1 takes back the extra pixel of the track. In a bar of 100 with arrows of 10 and
            // ends of 8, the track 10 to 91 shrinks to 18 to 83, and the second end covers 82 to
            // 90, right up to the arrow.
            int32 at = endOf(trackRect) - 1;
            port.drawBitmapAt(second,
                m_vertical ? Point(trackRect.left, at) : Point(at, trackRect.top),
                short(m_drawMode));
        }
    }
    Rect visible;
    // The update area only decides whether to draw at all; the part below is not cut to it.
    if (!Rect::getIntersection(trackRect, update, visible) || visible.isEmpty())
        return;
    bool whole = thumb.isEmpty() || m_thumbFillsTrack || (getStyle() & kTrackUnderThumb);
    // For a track from 10 to 91 and a thumb from 40 to 60, the first call covers 10 to 40 and the
    // second 60 to 91.
    URect part = trackRect;
    if (!before)
        part = alongAxis(trackRect, endOf(thumb), endOf(trackRect));
    else if (!whole)
        part = alongAxis(trackRect, startOf(trackRect), startOf(thumb));
    tile(port, section(m_vertical ? kVerticalTrack : kHorizontalTrack), part);
}

void UBitmapScrollBar::drawThumb(UDrawPort& port, const URect& thumb)
{
    UBitmap* first = section(m_vertical ? kThumbTopCap : kThumbLeftCap);
    UBitmap* second = section(m_vertical ? kThumbBottomCap : kThumbRightCap);
    UBitmap* middle = section(m_vertical ? kVerticalThumb : kHorizontalThumb);
    int32 firstLength = sectionLength(m_vertical ? kThumbTopCap : kThumbLeftCap);
    int32 secondLength = sectionLength(m_vertical ? kThumbBottomCap : kThumbRightCap);
    int16 mode = static_cast<int16>(m_drawMode);
    if (first)
        port.drawBitmapAt(first, Point(thumb.left, thumb.top), mode);
    // The second cap is placed back from the thumb's end, so the middle takes up any change in
    // length: a thumb from 40 to 90 with caps of 6 has its middle from 46 to 84.
    int32 secondStart = endOf(thumb) - secondLength;
    if (second)
        port.drawBitmapAt(second,
            m_vertical ? Point(thumb.left, secondStart) : Point(secondStart, thumb.top), mode);
    URect rest = alongAxis(thumb, startOf(thumb) + firstLength, secondStart);
    // A thumb just long enough for its caps has no middle to draw.
    if (!middle || rest.isEmpty())
        return;
    if (m_tiled) {
        tile(port, middle, rest);
        return;
    }
    port.drawBitmap(middle, Rect(0, 0, middle->getWidth(), middle->getHeight()), rest, mode);
}

void UBitmapScrollBar::tile(UDrawPort& port, UBitmap* bitmap, const URect& area)
{
    if (!bitmap)
        return;
    int32 width = bitmap->getWidth();
    int32 height = bitmap->getHeight();
    int32 length = m_vertical ? height : width;
    // A tile without length would never advance the loop below.
    if (length <= 0)
        return;
    int16 mode = static_cast<int16>(m_drawMode);
    for (int32 at = startOf(area); at < endOf(area); at += length) {
        // The last piece is cut to fit: an area of 50 with tiles of 20 takes 20, 20 and 10.
        int32 piece = std::min(length, endOf(area) - at);
        if (m_vertical)
            port.drawBitmap(bitmap, Rect(0, 0, width, piece),
                Rect(area.left, at, area.left + width, at + piece), mode);
        else
            port.drawBitmap(bitmap, Rect(0, 0, piece, height),
                Rect(at, area.top, at + piece, area.top + height), mode);
    }
}

void UBitmapScrollBar::drawArrow(UDrawPort& port, const URect& rect, bool first)
{
    UBitmap* bitmap
        = section(m_vertical ? (first ? kUpArrow : kDownArrow) : (first ? kLeftArrow : kRightArrow));
    if (!bitmap || rect.isEmpty())
        return;
    // The clip is narrowed to the arrow's rectangle within the clip already set, and the old one
    // is put back at the end for later drawing on the same port.
    Rect saved;
    port.getClipRect(saved);
    Rect clip;
    Rect::getIntersection(saved, rect, clip);
    port.setClipRect(clip);
    bool pressed = m_pressedPart == (first ? kFirstArrowPart : kSecondArrowPart);
    int32 width = bitmap->getWidth();
    int32 height = bitmap->getHeight();
    // The first half of the bitmap is the released arrow, the second half the pressed one.
    Rect source = m_vertical ? Rect(0, 0, width, height / 2) : Rect(0, 0, width / 2, height);
    if (pressed && m_vertical)
        source = Rect(0, height / 2, width, height);
    else if (pressed)
        source = Rect(width / 2, 0, width, height);
    port.drawBitmap(bitmap, source, rect, static_cast<int16>(m_drawMode));
    port.setClipRect(saved);
}

// Mouse

int32 UBitmapScrollBar::partAt(int32 position, const URect& thumb, int32 arrow)
{
    int32 length = barLength();
    bool inFirst = position < arrow;
    bool inSecond = position >= length - arrow;
    // The thumb is asked before the arrows, so it wins where they touch. When it fills the track
    // it is no part of its own, and a hit between the arrows gives kNoPart.
    if (!m_thumbFillsTrack && position >= startOf(thumb) && position < endOf(thumb))
        return kThumbPart;
    if (inFirst)
        return kFirstArrowPart;
    if (inSecond)
        return kSecondArrowPart;
    if (m_thumbFillsTrack)
        return kNoPart;
    return position < startOf(thumb) ? kTrackBeforePart : kTrackAfterPart;
}

bool UBitmapScrollBar::onMouseDown(UPoint& p)
{
    if (!getValueObject()->isEnabled())
        return true;
    // The split matches the one in draw: at a length of 15 this is 8, and since the first arrow is
    // tested first, it has 0 to 7 and the second 8 to 14.
    int32 arrow = m_halfSizeArrows ? (barLength() + 1) / 2 : m_arrowLength;
    track(axisOf(p), arrow);
    return true;
}

int32 UBitmapScrollBar::nextValue(int32 position, int32 pointer, int32 grab, int32 arrow)
{
    switch (m_pressedPart) {
    case kTrackBeforePart:
        // The sums are made in double and clamped, so a step near the int32 limits cannot wrap
        // round. The caller constrains them to the value's range.
        return scrollBarInt32(double(position) - m_pageStep);
    case kTrackAfterPart:
        return scrollBarInt32(double(position) + m_pageStep);
    case kSecondArrowPart:
        return scrollBarInt32(double(position) + m_lineStep);
    case kFirstArrowPart:
        return scrollBarInt32(double(position) - m_lineStep);
    default:
        break;
    }
    UValue* value = getValueObject();
    double span = m_trackLength - m_thumbLength;
    // This is computeThumb's mapping reversed. With the pointer at 101, a grab of 10, arrows of
    // 16, and a range and free track of 150, 75 pixels give an offset of 75.5, cut to 75 for a
    // minimum of 0. Without free track the middle of the range is taken.
    double moved = span > 0 ? double(pointer - grab - arrow) * m_range / span + 0.5
                            : m_range / 2.0 + 0.5;
    return value->constrain(scrollBarInt32(value->getMin() + moved));
}

// The passes of track while the button is held, with the mouse captured for the bar's window.
void UBitmapScrollBar::trackHeld(UController& controller, int32 position, int32 grab, URect thumb, int32 arrow)
{
    // The capture lasts until this method returns, whichever way the loop ends.
    UMouseCapture capture(this);
    UValue* value = getValueObject();
    int32 current = value->getValue();
    int32 pointer = position;
    int32 delay = kFirstRepeatDelay;
    while (true) {
        // The delay counts from here, so time spent on applying and drawing is part of it.
        int32 passStart = controller.ticks();
        int32 next = value->constrain(nextValue(current, pointer, grab, arrow));
        bool stepping = m_pressedPart != kThumbPart;
        bool forward = m_pressedPart == kTrackAfterPart || m_pressedPart == kSecondArrowPart;
        // This is the thumb's edge nearest to the pointer, noted before the step so that a
        // crossing can be seen afterwards.
        int32 facing = forward ? endOf(thumb) : startOf(thumb);
        bool moved = next != value->getValue();
        if (moved) {
            value->applyValue(next);
            // The thumb follows the value as it stands after applying, and refreshes the lengths
            // that the next drag pass uses.
            thumb = computeThumb();
        }
        UPoint mouse;
        if (getMousePos(mouse))
            pointer = axisOf(mouse);
        int32 facingNow = forward ? endOf(thumb) : startOf(thumb);
        // The edge has crossed the pointer when the two comparisons differ. With the pointer at
        // 75, an edge going from 60 to 80 turns the step into a drag, and a thumb now starting at
        // 30 is held at 45.
        if (stepping && !m_thumbFillsTrack && (pointer < facing) != (pointer < facingNow)) {
            m_pressedPart = kThumbPart;
            grab = pointer - startOf(thumb);
        }
        // A held, motionless button draws nothing new.
        if (moved || delay == kFirstRepeatDelay)
            PointerTracking::redrawNow(*this);
        // Events are handled while waiting, and letting go ends the wait early.
        while (PointerTracking::isButtonHeld(*this) && controller.ticks() - passStart < delay)
            controller.waitEvent();
        // Leaving before the next pass makes a short click exactly one step.
        if (!PointerTracking::isButtonHeld(*this))
            break;
        // The value is read again, so the next step starts from what was really set, also when
        // others changed it meanwhile.
        current = value->getValue();
        delay = kRepeatDelay;
    }
}

// Steps or drags the value while a button is held, one pass per repeat delay. A stepping
// thumb that passes the pointer turns into a drag.
void UBitmapScrollBar::track(int32 position, int32 arrow)
{
    UController* controller = UController::instance();
    // The loop needs the controller's clock and events, so there is no tracking without it.
    if (!controller)
        return;
    // This also refreshes the fields that partAt reads.
    URect thumb = computeThumb();
    m_pressedPart = partAt(position, thumb, arrow);
    if (m_pressedPart == kNoPart)
        return;
    // Events handled during the loop may drop the bar, which is still used after it.
    IPtr<UBitmapScrollBar> self = this;
    // Keeping the distance from the thumb's start stops the thumb from jumping to the pointer when
    // a drag begins.
    int32 grab = position - startOf(thumb);
    sendToWindow(m_vertical ? "VerticalScroll" : "HorizontalScroll");
    trackHeld(*controller, position, grab, thumb, arrow);
    // The part is cleared before the redraw, so the arrow shows as released, and before the window
    // hears that scrolling is done.
    m_pressedPart = kNoPart;
    invalidate();
    sendToWindow("ScrollDone");
}

void UBitmapScrollBar::sendToWindow(const char8* name)
{
    // A bar outside a window tells no one. The message is released when the block ends.
    if (UWindow* window = getWindow()) {
        OPtr<FMessage> message = adoptRef(new FMessage(name));
        window->handleMessage(*message);
    }
}

} // namespace Quillmark
