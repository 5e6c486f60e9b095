/*
 * Runs a scroll bar's gestures and draws its arrows and thumb. A press is sorted by requestAt:
 * arrows and track scroll at once and repeat by timer, while the thumb is dragged. Both ways lead
 * to onScroll, which opens the gesture with a message to the window, applies the new value and
 * refreshes m_info; mouseUp closes it with kEndScroll. m_info holds the range, page and position
 * from which the geometry methods work out the thumb. While m_tracking is set, valueChanged does
 * nothing, so onScroll refreshes m_info itself.
 */
#include "ui/views/controls/MsScrollBar.h"

#include "base/core/object/IPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controller/IControllerFocusView.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr int32 kMinimumThumb = 8;

// The press reached the bar, not the views around it: the nearest that lends its
// controller the focus does so now, so that the gesture's messages reach that controller.
void giveNearestControllerFocus(UView& bar)
{
    // The search ends at the first parent that accepts; one whose restoreControllerFocus answers
    // false is passed over.
    for (UView* view = bar.getParent(); view; view = view->getParent()) {
        OPtr<IControllerFocusView> taker = adoptRef(queryInterfaceOf<IControllerFocusView>(static_cast<CmObject*>(view)));
        if (taker && taker->restoreControllerFocus())
            return;
    }
}

} // namespace

UScrollBar* MsScrollBar::scrollBar()
{
    UPlatformControl& owner = getOwner();
    // An owner of another type gives null: the bar then counts as horizontal and neither updates
    // nor scrolls.
    return owner.isTypeOf("UScrollBar", true) ? static_cast<UScrollBar*>(&owner) : nullptr;
}

bool MsScrollBar::vertical()
{
    UScrollBar* bar = scrollBar();
    return bar && bar->isVertical();
}

void MsScrollBar::valueChanged(UValue* value)
{
    if (!m_tracking)
        updateScrollInfo(value);
}

void MsScrollBar::updateScrollInfo(UValue* value)
{
    UScrollBar* bar = scrollBar();
    if (!bar)
        return;
    int32 page = bar->getVisibleRange();
    // The maximum is stretched by the page: values 0..100 with page 20 give 0..119, so the thumb
    // takes 20 of 120 parts and the last position is still 100.
    m_info = { value->getMin(), value->getMax() + page - 1, page, value->getValue() };
    invalidate();
    if (m_tracking)
        return;
    // Widened first, since a range from INT32_MIN to INT32_MAX overflows int32.
    m_arrowsEnabled = int64(value->getMax()) - value->getMin() > 0;
    if (m_arrowsEnabled)
        setEnabled(1);
}

void MsScrollBar::sendToWindow(const char8* name)
{
    if (UWindow* window = getOwner().getWindow()) {
        OPtr<FMessage> message = adoptRef(new FMessage(name));
        window->handleMessage(*message);
    }
}

void MsScrollBar::onScroll(int32 request)
{
    UScrollBar* bar = scrollBar();
    if (!bar || !bar->getWindow())
        return;
    // Message and value handlers may drop the owner's reference to this bar; self keeps it until
    // the method returns.
    IPtr<MsScrollBar> self = this;
    if (!m_tracking) {
        giveNearestControllerFocus(*bar);
        sendToWindow(bar->isVertical() ? "VerticalScroll" : "HorizontalScroll");
        m_tracking = true;
    }
    UValue* value = bar->getValueObject();
    int32 current = value->getValue();
    // Counted in 64 bits, so a step beyond the int32 limits is clamped below instead of wrapping.
    int64 position = current;
    switch (request) {
    case kLineUp:
        position -= bar->getLineStep();
        break;
    case kLineDown:
        position += bar->getLineStep();
        break;
    case kPageUp:
        position -= bar->getPageStep();
        break;
    case kPageDown:
        position += bar->getPageStep();
        break;
    case kThumbPosition:
    case kThumbTrack:
        position = m_trackPos;
        break;
    case kTop:
        position = value->getMin();
        break;
    case kBottom:
        position = value->getMax();
        break;
    case kEndScroll:
        // Cleared before the message, so value changes made by its handlers reach m_info again
        // through valueChanged.
        m_tracking = false;
        sendToWindow("ScrollDone");
        return;
    default:
        break;
    }
    position = std::clamp<int64>(position, INT32_MIN, INT32_MAX);
    int32 next = value->constrain(static_cast<int32>(position));
    if (next == current)
        return;
    value->applyValue(next);
    updateScrollInfo(value);
}

int32 MsScrollBar::axisStart()
{
    return vertical() ? getRect().top : getRect().left;
}

int32 MsScrollBar::arrowLength()
{
    const Rect& r = getRect();
    int32 thickness = vertical() ? r.right - r.left : r.bottom - r.top;
    int32 length = vertical() ? r.bottom - r.top : r.right - r.left;
    // Two arrows share a short bar: 16 thick and 20 long gives 10 each and no track.
    return std::max(0, std::min(thickness, length / 2));
}

int32 MsScrollBar::trackLength()
{
    const Rect& r = getRect();
    int32 length = vertical() ? r.bottom - r.top : r.right - r.left;
    return std::max(0, length - 2 * arrowLength());
}

int32 MsScrollBar::thumbLength()
{
    int64 range = int64(m_info.max) - m_info.min + 1;
    int32 track = trackLength();
    if (range <= 0 || m_info.page <= 0)
        return track;
    int64 length = int64(track) * m_info.page / range;
    // The lower bound is itself limited by the track, as clamp needs its bounds in order: a track
    // of 5 gives a thumb of 5, not 8.
    return static_cast<int32>(std::clamp<int64>(length, std::min(kMinimumThumb, track), track));
}

// The value at which the thumb starts offset into the track.
int32 MsScrollBar::positionAt(int32 offset)
{
    int32 travel = trackLength() - thumbLength();
    int64 span = int64(m_info.max) - m_info.page + 1 - m_info.min;
    if (travel <= 0 || span <= 0)
        return m_info.min;
    offset = std::clamp(offset, 0, travel);
    // Half of travel rounds to the nearest value: with travel 200, span 100 and minimum 0, offset
    // 51 gives 5200 / 200 = 26.
    return static_cast<int32>(m_info.min + (int64(offset) * span + travel / 2) / travel);
}

Rect MsScrollBar::thumbRect()
{
    int32 travel = trackLength() - thumbLength();
    int64 span = int64(m_info.max) - m_info.page + 1 - m_info.min;
    // A dragged thumb follows m_trackPos, which may differ from the value that constrain let
    // through.
    int32 position = m_tracking && m_dragging ? m_trackPos : m_info.pos;
    int64 offset = span > 0 && travel > 0 ? (int64(position) - m_info.min) * travel / span : 0;
    int32 start = axisStart() + arrowLength() + static_cast<int32>(std::clamp<int64>(offset, 0, travel));
    Rect r = getRect();
    if (vertical()) {
        r.top = start;
        r.bottom = start + thumbLength();
    } else {
        r.left = start;
        r.right = start + thumbLength();
    }
    return r;
}

void MsScrollBar::paintFace(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    port.setBrush(scheme.getBrush(UScheme::kWindowBack));
    port.fillRect(rect);
    int32 arrow = arrowLength();
    bool upright = vertical();
    URect before = upright ? URect(rect.left, rect.top, rect.right, rect.top + arrow) : URect(rect.left, rect.top, rect.left + arrow, rect.bottom);
    URect after = upright ? URect(rect.left, rect.bottom - arrow, rect.right, rect.bottom) : URect(rect.right - arrow, rect.top, rect.right, rect.bottom);
    for (const URect& button : { before, after })
        scheme.drawButtonFace(port, button);
    port.setPen(scheme.getPen(m_arrowsEnabled && isEnabled() ? UScheme::kText : UScheme::kLabelColorInactive));
    scheme.drawArrow(port, before, upright ? UScheme::kArrowUp : UScheme::kArrowLeft);
    scheme.drawArrow(port, after, upright ? UScheme::kArrowDown : UScheme::kArrowRight);
    if (!m_arrowsEnabled)
        return;
    Rect thumb = thumbRect();
    // thumbRect answers in window coordinates, while the port paints from the bar's own corner.
    const Rect& place = getRect();
    scheme.drawButton(port, URect(thumb.left - place.left, thumb.top - place.top, thumb.right - place.left, thumb.bottom - place.top), nullptr);
}

MsScrollBar::MsScrollBar(const MsScrollBar& other)
    : MsControl(other)
    , ITimerCallback()
    , m_info(other.m_info)
    , m_trackPos(other.m_trackPos)
    , m_tracking(other.m_tracking)
    , m_arrowsEnabled(other.m_arrowsEnabled)
{
}

MsScrollBar::~MsScrollBar()
{
    // The timer calls back into this object, so it is stopped before the object goes.
    stopRepeat();
}

int32 MsScrollBar::requestAt(const Point& p)
{
    int32 along = (vertical() ? p.y : p.x) - axisStart();
    int32 length = 2 * arrowLength() + trackLength();
    if (along < arrowLength())
        return kLineUp;
    if (along >= length - arrowLength())
        return kLineDown;
    Rect thumb = thumbRect();
    int32 thumbStart = (vertical() ? thumb.top : thumb.left) - axisStart();
    if (along < thumbStart)
        return kPageUp;
    if (along >= thumbStart + thumbLength())
        return kPageDown;
    return -1;
}

bool MsScrollBar::mouseDown(const Point& p)
{
    if (!isEnabled() || !isVisible() || !m_arrowsEnabled || !getRect().pointInside(p))
        return false;
    m_held = true;
    m_pointer = p;
    int32 request = requestAt(p);
    if (request >= 0) {
        IPtr<MsScrollBar> self = this;
        onScroll(request);
        // The handlers run by onScroll may already have ended the press; then no repeat may start.
        if (m_held)
            startRepeat(request, kRepeatDelay);
        return true;
    }
    Rect thumb = thumbRect();
    int32 thumbStart = (vertical() ? thumb.top : thumb.left) - axisStart();
    m_dragging = true;
    // Where on the thumb it was grabbed. With arrows of 16, a thumb starting at 66 and a press at
    // 76 this is 10; a move to 96 then puts the thumb 70 into the track.
    m_dragOffset = (vertical() ? p.y : p.x) - axisStart() - thumbStart;
    m_trackPos = m_info.pos;
    return true;
}

bool MsScrollBar::mouseMove(const Point& p)
{
    if (!m_dragging) {
        // onTimer tests this point, so it must follow the pointer while an arrow or the track is
        // held.
        m_pointer = p;
        return m_held;
    }
    int32 along = (vertical() ? p.y : p.x) - axisStart();
    m_trackPos = positionAt(along - m_dragOffset - arrowLength());
    onScroll(kThumbTrack);
    return true;
}

bool MsScrollBar::mouseUp(const Point& p)
{
    if (!m_held)
        return false;
    IPtr<MsScrollBar> self = this;
    stopRepeat();
    if (m_dragging) {
        // The last move brings m_trackPos up to the release point before the final request; it
        // also opens the gesture for a thumb pressed and released without moving.
        mouseMove(p);
        onScroll(kThumbPosition);
    }
    m_held = false;
    m_dragging = false;
    // kEndScroll on a gesture that never began would open one first, messages included.
    if (m_tracking)
        onScroll(kEndScroll);
    return true;
}

void MsScrollBar::startRepeat(int32 request, int32 milliseconds)
{
    stopRepeat();
    m_repeatRequest = request;
    m_repeatTimer = adoptRef(Timer::create(this, milliseconds));
}

void MsScrollBar::stopRepeat()
{
    if (!m_repeatTimer)
        return;
    m_repeatTimer->stop();
    m_repeatTimer = nullptr;
    m_repeatRequest = -1;
    m_repeatStarted = false;
}

void MsScrollBar::onTimer(Timer*)
{
    int32 request = m_repeatRequest;
    if (!m_held || request < 0) {
        stopRepeat();
        return;
    }
    if (!m_repeatStarted) {
        // The first delay is over: from now on the shorter interval.
        startRepeat(request, kRepeatInterval);
        // Set only now, because startRepeat runs stopRepeat, which clears the flag.
        m_repeatStarted = true;
    }
    // The pointer left the pressed part (or the thumb reached it): the step waits.
    if (!getRect().pointInside(m_pointer) || requestAt(m_pointer) != request)
        return;
    IPtr<MsScrollBar> self = this;
    onScroll(request);
}

} // namespace Quillmark
