/*
 * Turns mouse input into a normalized value and shows that value as a line in a circle. A press
 * resets the value, opens a popup slider or starts a drag. In a drag, beginDrag chooses linear,
 * relative or absolute turning, dragStep computes a display position for the current mouse, and
 * applyPosition writes it to the value and notifies the target. The edit opened by beginDrag is
 * closed by stopTracking, whether the mouse button, the idle check or removal from the parent ends
 * the drag.
 */
#include "ui/controls/knobs/UKnob.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/sliders/UPopupSlider.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"

#include <cmath>
#include <numbers>

namespace Quillmark {

namespace {

constexpr double kKnobPi = std::numbers::pi;

int32 knobModifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

uint16 knobClickButtons()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getMouseState() : 0;
}

bool isKnobShiftHeld()
{
    return (knobModifiers() & UKeyCode::kShift) != 0;
}

// The grey of the plain knob's circle and line.
UPen knobPen()
{
    UPen pen(kGray70);
    pen.setWidth(3);
    pen.setAntialias(true);
    return pen;
}

} // namespace

UKnob::UKnob(const URect& frame, uint32 style, UValue* value)
    : UControl(frame, nullptr, value, style)
    , m_radius((frame.right - frame.left) / 2)
    , m_dragState(std::make_unique<KnobDragState>())
{
}

// The copy gets a drag state of its own, so it neither joins a running drag nor shares the mouse
// capture.
UKnob::UKnob(const UKnob& other)
    : UControl(other)
    , m_lastIndicatorPoint(other.m_lastIndicatorPoint)
    , m_radius(other.m_radius)
    , m_dragState(std::make_unique<KnobDragState>())
{
}

UKnob::~UKnob() = default;

// Angles

bool UKnob::isFullCircle(UValue* value)
{
    return hasStyle(kAlphaDial) || (value && value->isWrap());
}

float UKnob::displayPosition()
{
    float v = getValueObject()->getNormalized();
    return hasStyle(kInvert) ? 1 - v : v;
}

Point UKnob::valueToPoint(UValue* value)
{
    float v = value ? value->getNormalized() : 0;
    if (hasStyle(kInvert))
        v = 1 - v;
    constexpr float pi = std::numbers::pi_v<float>;
    // The angle runs clockwise from twelve o'clock. On the 270-degree sweep 0 lies at 225 degrees
    // and 0.5 at 360; with radius 50, value 0 gives the point (15, 85). On a full circle 0 lies at
    // six o'clock.
    float theta = isFullCircle(value) ? v * 2 * pi + pi : v * 3 * pi / 2 + 5 * pi / 4;
    float r = float(m_radius);
    return Point(int32(r * std::sin(theta) + r + 0.5f), int32(r - r * std::cos(theta) + 0.5f));
}

float UKnob::angleToValue(const Point& point)
{
    return angleToPosition(point, m_radius, isFullCircle(getValueObject()));
}

float UKnob::angleToPosition(const Point& point, int32 radius, bool fullCircle)
{
    double dx = point.x - radius;
    double dy = radius - point.y;
    double a = 0;
    // Level with the centre the quotient would divide by zero. The centre itself counts as nine
    // o'clock.
    if (dy == 0)
        a = dx > 0 ? -kKnobPi / 2 : kKnobPi / 2;
    else
        a = -std::atan(dx / dy);
    a += kKnobPi / 2;
    // The arc tangent covers only half a turn, so points below the centre get the other half
    // added.
    if (dy < 0)
        a += kKnobPi;
    // The counter-clockwise turn from three o'clock.
    double t = a / (2 * kKnobPi);
    // Twelve o'clock is t = 0.25 and gives 0.5; three o'clock is t = 0 and gives 0.75.
    if (fullCircle)
        return float(1 - (t < 0.75 ? t + 0.25 : t - 0.75));
    // The dead zone of 90 degrees around six o'clock holds the nearer end.
    if (t > 0.625 && t < 0.875)
        return t < 0.75 ? 0.0f : 1.0f;
    // Stretches the 270 degrees in use to 0..1: twelve o'clock (t = 0.25) gives 0.375 * 4 / 3 =
    // 0.5, and t = 0.625, the lower left end, gives 0.
    double turned = t < 0.875 ? (t + 0.125) * 4 / 3 : (t - 0.875) * 4 / 3;
    return float(1 - turned);
}

// Input

int32 UKnob::handleMessage(FMessage& message)
{
    // A horizontal wheel is handed on as a vertical one, so both axes take the same path through
    // UControl.
    if (message.isMessage("Wheel") && message.getInt("Axis") == kHorizontalAxis) {
        FMessage vertical("Wheel");
        vertical.setFloat("Distance", message.getFloat("Distance"));
        vertical.setInt("Inverted", message.getInt("Inverted"));
        vertical.setInt("Axis", kVerticalAxis);
        return UControl::handleMessage(vertical);
    }
    return UControl::handleMessage(message);
}

bool UKnob::hitTest(const UPoint& q)
{
    // The squares are taken in 64 bits so that distant points cannot overflow them.
    int64 dx = q.x - getWidth() / 2;
    int64 dy = q.y - getHeight() / 2;
    int64 reach = getWidth() / 2;
    return dx * dx + dy * dy <= reach * reach;
}

bool UKnob::onMouseDown(UPoint& p)
{
    // A further press during a drag is swallowed; otherwise beginEdit would run twice for one
    // endEdit.
    if (m_tracking)
        return true;
    if (resetOnGesture())
        return true;
    bool popupClick = hasStyle(kPopupSlider) && knobClickButtons() == IViewEventController::kPrimaryButton;
    // The comparison is exact: Alt alone opens the slider, while Alt together with Shift goes on
    // to a drag, where beginDrag swaps linear and circular.
    if (popupClick || knobModifiers() == UKeyCode::kAlt) {
        const URect& client = getClientRect();
        UPoint where(getWidth() + 1, client.top + getHeight() / 2);
        clientToScreen(where);
        UPopupSlider::popup(this, where, getValueObject(), UPopupSlider::kVerticalPopup);
        return true;
    }
    startTracking(p);
    return true;
}

void UKnob::startTracking(const Point& press)
{
    beginDrag(press);
    m_tracking = true;
    if (!m_dragState->captureSaver)
        m_dragState->captureSaver = std::make_unique<UMouseCapture>(this);
    setIdleEnabled(true);
    trackMouse();
    // The press itself is a step: in absolute circular mode the value goes to the mouse's angle at
    // once, while the other modes start from the present value.
    dragStep(press);
}

void UKnob::beginDrag(const Point& mouse)
{
    KnobDragState& drag = *m_dragState;
    drag.lastMouse = Point(-1, -1);
    getValueObject()->beginEdit();
    int16 mode = KnobMode::get();
    drag.linear = mode == KnobMode::kLinear || hasStyle(kLinearStyle);
    drag.relative = !drag.linear && mode == KnobMode::kRelativeCircular;
    drag.fine = isKnobShiftHeld();
    // Alt swaps linear and circular; Shift alone swaps absolute and relative circular.
    if (knobModifiers() & UKeyCode::kAlt)
        drag.linear = !drag.linear;
    else if (drag.fine)
        drag.relative = mode == KnobMode::kCircular;
    if (hasStyle(kAlphaDial))
        drag.linear = false;
    drag.anchor = mouse;
    drag.rotationCos = 0;
    drag.rotationSin = 0;
    drag.pixelFactor = 1;
    drag.firstStep = true;
    drag.lastAccepted = 0;
    drag.currentValue = displayPosition();
    drag.startValue = drag.currentValue;
    if (drag.linear) {
        drag.pixelFactor = getPixelFactor();
        return;
    }
    // The jump guard needs a start near the first step's result: the value itself in relative
    // mode, the angle of the press in absolute mode.
    drag.lastAccepted = drag.relative ? drag.currentValue : angleToValue(mouse);
}

float UKnob::getPixelFactor() const
{
    return m_dragState->fine ? kFinePixelFactor : kPixelFactor;
}

void UKnob::dragStep(const Point& where)
{
    KnobDragState& drag = *m_dragState;
    Point p = where;
    UPoint mouse;
    // The current mouse position, when available, takes precedence over the one passed in.
    if (getMousePos(mouse))
        p = mouse;
    if (p == drag.lastMouse)
        return;
    drag.lastMouse = p;
    float v = 0;
    if (drag.linear)
        v = linearPosition(p);
    else if (drag.relative)
        v = relativePosition(p);
    else
        v = angleToValue(p);
    // Keeps the value from leaping across the gap at the bottom. If the last accepted position is
    // 0.95 and the mouse crosses to 0.02, the drop of 0.93, when above kMaxJump, yields 1.
    // lastAccepted stays at 0.95, so the value is held at that end until the mouse comes back near
    // it.
    if (!drag.linear && !isFullCircle(getValueObject())) {
        if (drag.lastAccepted - v > kMaxJump)
            v = 1;
        else if (v - drag.lastAccepted > kMaxJump)
            v = 0;
        else
            drag.lastAccepted = v;
    }
    applyPosition(v);
    drag.firstStep = false;
}

// Shift may come and go during the drag: the position goes on from where it is.
float UKnob::linearPosition(const Point& mouse)
{
    KnobDragState& drag = *m_dragState;
    bool fine = isKnobShiftHeld();
    if (fine != drag.fine) {
        drag.fine = fine;
        drag.pixelFactor = getPixelFactor();
        // Start and anchor move together, so the new factor applies only to later pixels and the
        // value does not jump.
        drag.startValue = drag.currentValue;
        drag.anchor = mouse;
    }
    // Right and up both increase: 10 pixels right and 5 up make a travel of 15. The result may
    // leave 0..1.
    int32 travel = (mouse.x - drag.anchor.x) + (drag.anchor.y - mouse.y);
    return float(travel) * drag.pixelFactor + drag.startValue;
}

// The first step measures the turn from the mouse to the value's point; later steps turn
// the mouse by it, so that the value follows the mouse's turning from where it stood.
float UKnob::relativePosition(const Point& mouse)
{
    KnobDragState& drag = *m_dragState;
    if (drag.firstStep) {
        measureTurn(mouse, getValueObject(), drag.rotationCos, drag.rotationSin);
        return drag.currentValue;
    }
    return angleToValue(turnPoint(mouse, drag.rotationCos, drag.rotationSin));
}

void UKnob::measureTurn(const Point& mouse, UValue* value, double& cosine, double& sine)
{
    double r = m_radius;
    // The vertical difference is reversed because y grows downwards, while these angles count
    // counter-clockwise.
    double mouseAngle = std::atan2(r - mouse.y, mouse.x - r);
    Point anchor = valueToPoint(value);
    float valueAngle = std::atan2(float(m_radius - anchor.y), float(anchor.x - m_radius));
    cosine = std::cos(valueAngle - mouseAngle);
    sine = std::sin(valueAngle - mouseAngle);
}

Point UKnob::turnPoint(const Point& mouse, double cosine, double sine) const
{
    double r = m_radius;
    double dx = mouse.x - r;
    double dy = r - mouse.y;
    // A quarter turn (cosine 0, sine 1) with radius 50 takes (100, 50) at three o'clock to (50, 0)
    // at twelve.
    return Point(int32(r + (cosine * dx - sine * dy)), int32(r - (dx * sine + cosine * dy)));
}

void UKnob::applyPosition(float position)
{
    KnobDragState& drag = *m_dragState;
    // An unchanged position neither sets the value nor notifies the target.
    if (position == drag.currentValue)
        return;
    UValue* value = getValueObject();
    // Positions are in display orientation, so with "invert" a position of 0.3 is stored as 0.7.
    value->setNormalized(hasStyle(kInvert) ? 1 - position : position);
    value->notifyTarget();
    drag.currentValue = position;
}

bool UKnob::onMouseMove(UPoint& p)
{
    if (m_tracking)
        dragStep(p);
    return true;
}

bool UKnob::onMouseUp(UPoint&)
{
    stopTracking();
    return true;
}

void UKnob::onIdle(const uint32*)
{
    // Ends a drag whose button went up without a mouse-up arriving here.
    if (m_tracking && getMouseButtons() == 0)
        stopTracking();
}

bool UKnob::removed(UView* parent)
{
    // Ends the edit and frees the capture before the base class takes the view out of its parent.
    stopTracking();
    return UControl::removed(parent);
}

void UKnob::stopTracking()
{
    // Several paths lead here, so the flag is tested and cleared first; a repeated or nested call
    // then does not end the edit twice.
    if (!m_tracking)
        return;
    m_tracking = false;
    setIdleEnabled(false);
    m_dragState->captureSaver.reset();
    getValueObject()->endEdit(true);
}

// Drawing

bool UKnob::draw(const URect& update)
{
    {
        UDrawPort port(this);
        Point point = valueToPoint(getValueObject());
        drawFace(port, false);
        drawIndicator(port, point);
    }
    // The port's block has closed by now, so the port is gone before the base class draws.
    return UControl::draw(update);
}

void UKnob::drawFace(UDrawPort& port, bool)
{
    if (hasStyle(kNoDraw))
        return;
    port.setPen(knobPen());
    port.drawArc(Rect(1, 1, getWidth() - 1, getHeight() - 1), 0, UPhysicalDrawDevice::kFullCircle);
}

void UKnob::drawIndicator(UDrawPort& port, const Point& point)
{
    if (hasStyle(kNoDraw))
        return;
    port.setPen(knobPen());
    port.moveTo(Point(getWidth() / 2, getHeight() / 2));
    port.lineTo(point);
    m_lastIndicatorPoint = point;
}

void UKnob::eraseIndicator(UDrawPort& port, bool)
{
    drawFace(port, true);
}

} // namespace Quillmark
