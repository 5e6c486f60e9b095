/*
 * Paints small arrow buttons and turns a mouse press on them into changes of the bound value. The
 * style picks one of two paths: a pair of buttons steps the value through stepUp and stepDown,
 * while a single button drives it between its maximum and minimum. Painting and hit testing of a
 * pair share one division of the client area, so a press acts on the half that was painted. Each
 * press is tracked within a single call that loops on the controller's events until the button is
 * released, so the value changes happen inside that loop.
 */
#include "ui/controls/valueboxes/UUpDownBox.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/RepeatSchedule.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

enum class UpDownArrow { kUp,
    kDown,
    kLeft,
    kRight };

// The triangle of side s pointing in direction, its bounds starting at (0, 0).
void upDownArrowShape(UPolygon& polygon, UpDownArrow direction, int32 s)
{
    auto add = [&](int32 x, int32 y, bool first) {
        Graphics::Point point { double(x), double(y) };
        if (first)
            polygon.moveTo(point);
        else
            polygon.addPoint(point);
    };
    switch (direction) {
    case UpDownArrow::kUp:
        // With s = 4 the corners are (4, 0), (8, 4) and (0, 4), so the shape is 8 wide and 4 high.
        // upDownArrowWidth and upDownArrowHeight report these extents separately, so a change of
        // shape must be made there too.
        add(s, 0, true), add(2 * s, s, false), add(0, s, false);
        break;
    case UpDownArrow::kDown:
        add(s, s, true), add(2 * s, 0, false), add(0, 0, false);
        break;
    case UpDownArrow::kLeft:
        add(0, s, true), add(s, 0, false), add(s, 2 * s, false);
        break;
    case UpDownArrow::kRight:
        add(0, 0, true), add(s, s, false), add(0, 2 * s, false);
        break;
    }
}

int32 upDownArrowWidth(UpDownArrow direction, int32 s)
{
    return direction == UpDownArrow::kUp || direction == UpDownArrow::kDown ? 2 * s : s;
}

int32 upDownArrowHeight(UpDownArrow direction, int32 s)
{
    return direction == UpDownArrow::kUp || direction == UpDownArrow::kDown ? s : 2 * s;
}

// The offset that centres the arrow's bounds in area.
Point upDownCentred(const Rect& area, UpDownArrow direction, int32 s)
{
    int32 width = area.right - area.left;
    int32 height = area.bottom - area.top;
    // An odd remainder goes to the right and bottom: an arrow 10 wide in an area 21 wide starts 5
    // in and leaves 6 after it.
    return Point(area.left + (width - upDownArrowWidth(direction, s)) / 2,
        area.top + (height - upDownArrowHeight(direction, s)) / 2);
}

} // namespace

UUpDownBox::UUpDownBox(const URect& frame, uint32 style, UValue* value, const char16* name)
    : UControl(frame, name, value, style)
{
    updateClientRect();
    if (style & kFlat)
        m_arrowColor = UTextDisplay::getLedGadgetColor();
}

void UUpDownBox::stepDown()
{
    getValueObject()->decrement();
}

void UUpDownBox::stepUp()
{
    getValueObject()->increment();
}

// Drawing

void UUpDownBox::clientSize(int32& width, int32& height)
{
    const URect& client = getClientRect();
    width = client.right - client.left;
    height = client.bottom - client.top;
}

// The rectangles start at (0, 0) of the client area. The second half takes the odd pixel: a height
// of 15 is split into 0 to 7 and 7 to 15.
void UUpDownBox::halves(Rect& first, Rect& second)
{
    int32 w = 0;
    int32 h = 0;
    clientSize(w, h);
    if (hasStyle(kUpDown)) {
        first = Rect(0, 0, w, h / 2);
        second = Rect(0, h / 2, w, h);
    } else {
        first = Rect(0, 0, w / 2, h);
        second = Rect(w / 2, 0, w, h);
    }
}

int32 UUpDownBox::arrowSize()
{
    if (isTwoButtons()) {
        Rect first;
        Rect second;
        halves(first, second);
        int32 minimum = hasStyle(kFlat) ? 2 : 1;
        int32 width = first.right - first.left;
        int32 height = first.bottom - first.top;
        // The shorter side of a half decides, but the minimum keeps an arrow visible in a tiny
        // box. An up-down box of 20 by 30 has halves of 20 by 15, so min(6, 5) gives 5.
        return std::min(std::max(minimum, width / 3), std::max(minimum, height / 3));
    }
    int32 w = 0;
    int32 h = 0;
    clientSize(w, h);
    // A single button has no minimum: with a side under 5 pixels the size is 0.
    return std::min(w / 5, h / 5);
}

bool UUpDownBox::draw(const URect&)
{
    if (hasStyle(kTransparent))
        return true;
    UScheme* scheme = getScheme();
    // The two drawing methods below use the scheme without testing it, so a box that has none must
    // leave here.
    if (!scheme)
        return true;
    UDrawPort port(this);
    if (isTwoButtons())
        drawTwoButtons(port);
    else
        drawSingleButton(port);
    return true;
}

void UUpDownBox::drawArrow(UDrawPort& port, UPolygon& arrow)
{
    port.setPen(UPen(m_arrowColor));
    port.setBrush(UBrush(m_arrowColor));
    port.fillPolygon(arrow);
    port.drawPolygon(arrow);
}

void UUpDownBox::drawTwoButtons(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    bool flat = hasStyle(kFlat);
    bool upDown = hasStyle(kUpDown);
    Rect first;
    Rect second;
    halves(first, second);
    port.setBrush(flat ? m_background : scheme->getBrush(UScheme::kButtonFace));
    port.fillRect(first);
    port.fillRect(second);
    if (!flat) {
        scheme->drawFrame(port, URect(first), UScheme::kFrameButtonFace, nullptr);
        scheme->drawFrame(port, URect(second), UScheme::kFrameButtonFace, nullptr);
    }
    int32 s = arrowSize();
    UpDownArrow firstArrow = upDown ? UpDownArrow::kUp : UpDownArrow::kLeft;
    UpDownArrow secondArrow = upDown ? UpDownArrow::kDown : UpDownArrow::kRight;
    Point firstAt = upDownCentred(first, firstArrow, s);
    Point secondAt = upDownCentred(second, secondArrow, s);
    // Framed buttons shift their arrows one pixel up and left of the centre. The flat pair keeps
    // the centring only across the pointing direction and pins the arrows near the outer edges:
    // with upDown the first starts 3 below the top and the second ends 4 above the bottom.
    if (!flat) {
        firstAt = Point(firstAt.x - 1, firstAt.y - 1);
        secondAt = Point(secondAt.x - 1, secondAt.y - 1);
    } else if (upDown) {
        firstAt.y = first.top + 3;
        secondAt.y = second.bottom - 4 - upDownArrowHeight(secondArrow, s);
    } else {
        firstAt.x = first.left;
        secondAt.x = second.right - 2 - upDownArrowWidth(secondArrow, s);
    }
    UPolygon arrow;
    upDownArrowShape(arrow, firstArrow, s);
    arrow.offset(firstAt.x, firstAt.y);
    drawArrow(port, arrow);
    upDownArrowShape(arrow, secondArrow, s);
    arrow.offset(secondAt.x, secondAt.y);
    drawArrow(port, arrow);
}

void UUpDownBox::drawSingleButton(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    bool flat = hasStyle(kFlat);
    // The pressed look comes from the value, where anything but 0 counts as pressed, and not from
    // the state of the mouse.
    bool pressed = getValue() != 0;
    int32 w = 0;
    int32 h = 0;
    clientSize(w, h);
    Rect area(0, 0, w, h);
    port.setBrush(scheme->getBrush(flat ? UScheme::kDataFieldLedBack : UScheme::kButtonFace));
    port.fillRect(area);
    if (!flat)
        scheme->drawFrame(port, URect(area), pressed ? UScheme::kFrameFlatButton : UScheme::kFrameButtonFace, nullptr);
    // With several direction bits set, the first in the order up, down, left, right wins. The last
    // choice also covers the case of no bit at all, which the test below turns into a button
    // without an arrow.
    UpDownArrow direction = hasStyle(kUp) ? UpDownArrow::kUp
        : hasStyle(kDown)                 ? UpDownArrow::kDown
        : hasStyle(kLeft)                 ? UpDownArrow::kLeft
                                          : UpDownArrow::kRight;
    if (!hasStyle(kUp | kDown | kLeft | kRight))
        return;
    int32 s = arrowSize();
    Point at = upDownCentred(area, direction, s);
    if (pressed)
        at.x += 1;
    else
        at.y -= 1;
    UPolygon arrow;
    upDownArrowShape(arrow, direction, s);
    arrow.offset(at.x, at.y);
    drawArrow(port, arrow);
}

bool UUpDownBox::redraw(const URect& r)
{
    if (hasStyle(kTransparent))
        return true;
    return UControl::redraw(r);
}

// The mouse

bool UUpDownBox::onMouseDown(UPoint& p)
{
    // Stepping notifies listeners and the loops let other events run, and either could drop the
    // last outside reference to the box; this one keeps it alive until the tracking is over.
    IPtr<UUpDownBox> keep = this;
    if (isTwoButtons())
        trackTwoButtons(p);
    else
        trackSingleButton();
    return true;
}

UUpDownBox::Part UUpDownBox::partAt(const UPoint& p)
{
    Rect first;
    Rect second;
    halves(first, second);
    // The upper half steps up; of "leftright" the right half does.
    Part firstPart = hasStyle(kUpDown) ? kUpPart : kDownPart;
    if (first.pointInside(p))
        return firstPart;
    if (second.pointInside(p))
        return firstPart == kUpPart ? kDownPart : kUpPart;
    return kNoPart;
}

void UUpDownBox::drawPressed(Part part)
{
    UScheme* scheme = getScheme();
    if (part == kNoPart || !scheme)
        return;
    Rect first;
    Rect second;
    halves(first, second);
    Part firstPart = hasStyle(kUpDown) ? kUpPart : kDownPart;
    UDrawPort port(this);
    scheme->drawFrame(port, URect(part == firstPart ? first : second), UScheme::kFrameFlatButton, nullptr);
}

void UUpDownBox::trackTwoButtons(const UPoint& p)
{
    UController* controller = UController::instance();
    if (!controller)
        return;
    // Of the flat pairs only the left-right one shows a pressed frame.
    bool pressedFaces = !hasStyle(kTransparent) && !(hasStyle(kUpDown) && hasStyle(kFlat));
    RepeatSchedule steps(controller->ticks(), kFirstStepDelay, kStepDelay);
    UPoint where = p;
    Part shown = kNoPart;
    for (;;) {
        Part part = partAt(where);
        if (pressedFaces && part != shown)
            drawPressed(part);
        shown = part;
        // The schedule is asked on each pass, even with the pointer off both halves, so its timing
        // runs on meanwhile. Stepping comes before the test of the button, so a quick click on a
        // half still makes its one step.
        if (steps.due(controller->ticks())) {
            if (part == kUpPart)
                stepUp();
            else if (part == kDownPart)
                stepDown();
        }
        getMousePos(where);
        if (!PointerTracking::isButtonHeld(*this) || !controller->waitEvent())
            break;
    }
    // Brings back the normal faces after the pressed frames that were painted directly during the
    // loop.
    if (!hasStyle(kTransparent))
        invalidateAll();
}

void UUpDownBox::setNotifying(int32 value)
{
    getValueObject()->setValueNotify(value, true);
}

void UUpDownBox::trackSingleButton()
{
    if (!hasStyle(kTransparent)) {
        UScheme* scheme = getScheme();
        UDrawPort port(this);
        int32 w = 0;
        int32 h = 0;
        clientSize(w, h);
        if (scheme)
            scheme->drawFrame(port, URect(0, 0, w, h), UScheme::kFrameFlatButton, nullptr);
    }
    // The maximum is set before the controller is looked up and the minimum after the loop, so the
    // value comes back to its minimum even without a controller.
    setNotifying(getMax());
    UController* controller = UController::instance();
    if (controller) {
        RepeatSchedule pulses(controller->ticks() + kFirstPulseDelay, kStepDelay, kStepDelay);
        while (PointerTracking::isButtonHeld(*this) && controller->waitEvent()) {
            if (!hasStyle(kRepeat) || !pulses.due(controller->ticks()))
                continue;
            // Dropping to the minimum and rising again gives listeners a new press for each pulse.
            // With a range of 0 to 1, a hold just past the first delay sends 1, then 0 and 1 for
            // the pulse, then 0 at the release.
            setNotifying(getMin());
            setNotifying(getMax());
        }
    }
    setNotifying(getMin());
}

} // namespace Quillmark
