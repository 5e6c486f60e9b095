/*
 * Draws a ring knob from a cached bitmap and turns its values in a drag loop that runs until the
 * button is released. A press is sorted by hit zone into a track mode; trackValue opens the edits,
 * picks linear or turning movement and runs dragLoop, whose steps end in writePosition. The knob
 * is a dependent of the values the ring shows, so a change comes back through notify, which drops
 * the bitmap, and the next drawFace builds it anew. Positions are in display orientation:
 * positionOf applies the inversion and writePosition undoes it.
 */
#include "ui/controls/knobs/URingKnob.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/caches/ColorAdjustCache.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/layout/UMouseCapture.h"

#include <cmath>
#include <numbers>

namespace Quillmark {

namespace {

constexpr float kRingPi = std::numbers::pi_v<float>;
// Twelve o'clock and half past seven, clockwise from three o'clock.
constexpr float kRingTop = 3 * kRingPi / 2;
// Must equal valueAngle(0): drawSingleArc takes its sweep as the value's angle minus this, which
// gives 0 at position 0.
constexpr float kRingStart = 3 * kRingPi / 4;

// The pale tint of a ring colour that highlights values, kept for the process.
ColorAdjustCache& ringHighlightCache()
{
    static ColorAdjustCache cache(0.2f, 2.0f);
    return cache;
}

int32 ringModifiers()
{
    UController* controller = UController::instance();
    return controller ? controller->getModifierState() : 0;
}

bool isRingAltHeld()
{
    return (ringModifiers() & UKeyCode::kAlt) != 0;
}

} // namespace

// The value that one side of a drag moves and where it started.
struct URingKnob::DragSide {
    UValue* value = nullptr;
    bool linear = false;
    // A linear side uses anchor and start, a turning side the cosine and sine; 1 and 0 stand for
    // no turn.
    Point anchor;
    float start = 0;
    double turnCos = 1;
    double turnSin = 0;
};

URingKnob::URingKnob(const URect& frame, UValue* value, UValue* left, UValue* right, UValue* alternative,
    uint32 style, UBitmap* overlay, UBitmap* handle, UBitmap* background, UBitmap* filmStrip)
    : UBitmapKnob(frame, style, value, handle, background, Point(0, 0))
    , m_leftValue(left)
    , m_rightValue(right)
    , m_altValue(alternative)
    , m_overlay(overlay)
    , m_filmStrip(filmStrip)
    , m_singleValue(!left || !right)
{
    // The alternative value is not followed, because the ring does not show it.
    followValue(m_leftValue);
    followValue(m_rightValue);
    URect client(0, 0, getWidth(), getHeight());
    if (hasStyle(kRollover)) {
        m_hoverValue = adoptRef(new UValue);
        m_hoverValue->setTarget(this, 0, false);
        followValue(m_hoverValue);
        auto* pad = new UHoverPad(client, m_hoverValue, 0, -1, -1, 1);
        pad->setAttach(kAttachMask);
        addSubview(pad);
    }
    // The base got the size (0, 0); this call sets the radius, the inner radius and the bitmap
    // sizes from the real frame.
    setBitmapSize(Point(client.right, client.bottom));
}

// Sharing the ring bitmap works because a change makes a new one instead of painting into the old,
// and releaseRing drops just this knob's reference.
URingKnob::URingKnob(const URingKnob& other)
    : UBitmapKnob(other)
    , m_leftValue(other.m_leftValue)
    , m_rightValue(other.m_rightValue)
    , m_altValue(other.m_altValue)
    , m_overlay(other.m_overlay)
    , m_filmStrip(other.m_filmStrip)
    , m_ringImage(other.m_ringImage)
    , m_hoverValue(other.m_hoverValue)
    , m_backColor(other.m_backColor)
    , m_ringColor(other.m_ringColor)
    , m_reverseColor(other.m_reverseColor)
    , m_innerRadius(other.m_innerRadius)
    , m_ringPercent(other.m_ringPercent)
    , m_singleValue(other.m_singleValue)
{
    followValue(m_leftValue);
    followValue(m_rightValue);
    followValue(m_hoverValue);
}

// Copies share the hover value, whose target is the knob that made it: it forgets a
// target that goes.
URingKnob::~URingKnob()
{
    // A copy that goes must leave the target alone, since it is still the knob that made the hover
    // value.
    if (m_hoverValue && m_hoverValue->getTarget() == this)
        m_hoverValue->setTarget(nullptr, 0, false);
    for (UValue* value : { m_leftValue.get(), m_rightValue.get(), m_hoverValue.get() }) {
        if (value)
            value->removeDependent(this);
    }
}

void URingKnob::followValue(UValue* value)
{
    if (value)
        value->addDependent(this);
}

void URingKnob::notify(CmObject* sender, int32 message)
{
    bool ringValue = sender == getValueObject() || sender == m_leftValue.get() || sender == m_rightValue.get()
        || sender == m_hoverValue.get();
    if (message == UValue::kChanged && ringValue) {
        // Without this drawFace would go on copying the ring painted for the old values.
        releaseRing();
        invalidateAll();
    }
    UBitmapKnob::notify(sender, message);
}

void URingKnob::releaseRing()
{
    m_ringImage = nullptr;
}

// Geometry

void URingKnob::setBitmapSize(const Point& size)
{
    UBitmapKnob::setBitmapSize(size);
    m_overlay.setSize(size);
    // The radius has to be set before applyInnerRadius, which derives the inner radius from it.
    setRadius(size.x / 2);
    applyInnerRadius();
}

void URingKnob::setInnerSize(int32 size)
{
    // Kept as a whole percentage, so the disc scales with later size changes. Both steps round
    // down: 30 on a width of 80 gives 37 percent, and with radius 40 an inner radius of 14.
    if (size > 0 && getWidth() > 0)
        m_ringPercent = int32(float(size) / float(getWidth()) * 100);
    applyInnerRadius();
}

// The film strip fills the inner disc.
void URingKnob::applyInnerRadius()
{
    int32 radius = getRadius();
    // Radius 50 at 75 percent gives 37, so the ring is 13 wide; a handle 10 high then gets the
    // handle radius 5 + 50 - 37 = 18.
    m_innerRadius = int32(float(m_ringPercent) * float(radius) * 0.01f);
    if (UBitmap* handle = getHandleBitmap())
        setHandleRadius(handle->getHeight() / 2 + radius - m_innerRadius);
    m_filmStrip.setSize(Point(2 * m_innerRadius, 2 * m_innerRadius));
    releaseRing();
}

float URingKnob::valueAngle(float position)
{
    // Position 0.5 gives 135 + 135 = 270 degrees, which is kRingTop, where a centred arc begins.
    return position * 3 * kRingPi / 2 + 3 * kRingPi / 4;
}

float URingKnob::positionOf(UValue* value)
{
    // A missing value counts as 0 before the inversion, so with "invert" it shows at 1.
    float v = value ? value->getNormalized() : 0;
    return hasStyle(kInvert) ? 1 - v : v;
}

bool URingKnob::isReversedRange()
{
    // Compares displayed positions, so "invert" flips the answer: ends at 0.2 and 0.6 show at 0.8
    // and 0.4, a reversed range.
    return !m_singleValue && positionOf(m_rightValue) < positionOf(m_leftValue);
}

bool URingKnob::isHovered() const
{
    return m_hoverValue && m_hoverValue->getValue() != 0;
}

// Drawing

void URingKnob::drawFace(UDrawPort& port, bool)
{
    Rect client(0, 0, getWidth(), getHeight());
    // Stays null for an empty client area; nothing is drawn then, and the next draw tries again.
    if (!m_ringImage)
        m_ringImage = makeRingImage(client);
    if (UBitmap* ring = m_ringImage.get())
        port.drawBitmap(ring, Rect(0, 0, ring->getWidth(), ring->getHeight()), client, 0);
}

void URingKnob::drawIndicator(UDrawPort& port, const Point& point)
{
    UBitmap* strip = m_filmStrip.getBitmap();
    if (strip && strip->isTypeOf("UFilmStrip", true)) {
        int32 inset = getRadius() - m_innerRadius;
        static_cast<UFilmStrip*>(strip)->drawValue(port, Point(inset, inset), displayPosition(), 0);
        setLastIndicatorPoint(point);
    }
    if (getHandleBitmap())
        UBitmapKnob::drawIndicator(port, point);
}

OPtr<UBitmap> URingKnob::makeRingImage(const Rect& rect)
{
    if (rect.isEmpty())
        return nullptr;
    OPtr<UBitmap> image = adoptRef(new UBitmap(Point(width(rect), height(rect)), 0));
    UOffscreen device(image.get());
    if (!hasStyle(kNoBackground)) {
        if (UBitmap* background = getBackgroundBitmap())
            device.drawBitmap(background, Rect(0, 0, background->getWidth(), background->getHeight()), rect, 0);
        else
            fillRingArc(device, rect, m_backColor, 0, UPhysicalDrawDevice::kFullCircle);
    }
    UColor highlight = ringHighlightCache().adjust(m_ringColor);
    if (m_singleValue)
        drawSingleArc(device, rect, highlight);
    else
        drawRangeArc(device, rect, highlight);
    // Painted after the arcs, the inner disc covers their middle and leaves the band between the
    // two radii. The overlay follows so that it lies on top of both.
    Rect inner = rect;
    inner.inset(getRadius() - m_innerRadius);
    fillRingArc(device, inner, m_backColor, 0, UPhysicalDrawDevice::kFullCircle);
    if (UBitmap* overlay = m_overlay.getBitmap())
        device.drawBitmap(overlay, Rect(0, 0, overlay->getWidth(), overlay->getHeight()), rect, 0);
    return image;
}

// From the start of the sweep, or with "centered" from twelve o'clock, to the value; a
// hovered ring leaves a gap before the value's mark.
void URingKnob::drawSingleArc(UDrawDevice& device, const Rect& rect, const UColor& highlight)
{
    float v = displayPosition();
    // Sweeps must be positive, as fillRingArc skips the rest, so a centred arc below the middle
    // starts at the value and ends at the top. Position 0.25 lies at 202.5 degrees and sweeps 67.5
    // up to 270; position 0.75 lies at 337.5 and sweeps 67.5 from 270.
    float a = valueAngle(v);
    float gap = isHovered() ? kGap : 0;
    if (!hasStyle(kCentered))
        fillRingArc(device, rect, m_ringColor, kRingStart, a - kRingStart - gap);
    else if (v > 0.5f)
        fillRingArc(device, rect, m_ringColor, kRingTop, a - kRingTop - gap);
    else
        fillRingArc(device, rect, m_ringColor, a + gap, kRingTop - a - gap);
    if (isHovered())
        drawMark(device, rect, highlight, v);
}

// Between the ends, in the reverse colour when the right end is below the left.
void URingKnob::drawRangeArc(UDrawDevice& device, const Rect& rect, const UColor& highlight)
{
    float left = positionOf(m_leftValue);
    float right = positionOf(m_rightValue);
    bool reversed = isReversedRange();
    // Starting from the lower end keeps the sweep from going negative, which fillRingArc would not
    // draw.
    float from = valueAngle(reversed ? right : left);
    float to = valueAngle(reversed ? left : right);
    const UColor& color = reversed ? m_reverseColor : m_ringColor;
    if (!isHovered()) {
        fillRingArc(device, rect, color, from, to - from);
        return;
    }
    // One gap is left at both ends, two gaps being one mark's width. Ends at 0.2 and 0.6 lie at
    // 189 and 297 degrees, so the arc runs from 191.5 to 294.5 and the marks fill in around the
    // ends.
    fillRingArc(device, rect, color, from + kGap, to - from - kMarkWidth);
    drawMark(device, rect, highlight, left);
    drawMark(device, rect, highlight, right);
}

void URingKnob::fillRingArc(UDrawDevice& device, const Rect& rect, const UColor& color, float start, float sweep)
{
    if (sweep <= 0)
        return;
    UBrush brush(color);
    brush.setAntialias(true);
    device.setBrush(brush);
    device.fillArc(rect, start, sweep);
}

void URingKnob::drawMark(UDrawDevice& device, const Rect& rect, const UColor& color, float position)
{
    // Starting one gap early centres the mark on the value's angle.
    fillRingArc(device, rect, color, valueAngle(position) - kGap, kMarkWidth);
}

// Hit zones

bool URingKnob::isInside(const Point& p)
{
    double dx = p.x - getWidth() / 2.0;
    double dy = p.y - getHeight() / 2.0;
    return std::hypot(dx, dy) < getRadius();
}

bool URingKnob::isInsideInner(const Point& p)
{
    double dx = p.x - getWidth() / 2.0;
    double dy = p.y - getHeight() / 2.0;
    return std::hypot(dx, dy) < m_innerRadius;
}

bool URingKnob::isNearLeft(const Point& p)
{
    // angleToValue tells just the direction, so the distance from the centre needs its own test.
    // An end at 0.5 is caught from about 0.493 to 0.507.
    return isInside(p) && std::fabs(angleToValue(p) - positionOf(m_leftValue)) < kEndReach;
}

bool URingKnob::isNearRight(const Point& p)
{
    return isInside(p) && std::fabs(angleToValue(p) - positionOf(m_rightValue)) < kEndReach;
}

bool URingKnob::isBetweenHandles(const Point& p)
{
    if (isInsideInner(p))
        return false;
    float t = angleToValue(p);
    // Taking the lower and upper end makes reversed ranges work too. Ends closer than twice
    // kEndReach leave no zone between them.
    float low = std::min(positionOf(m_leftValue), positionOf(m_rightValue));
    float high = std::max(positionOf(m_leftValue), positionOf(m_rightValue));
    return t > low + kEndReach && t < high - kEndReach;
}

UValue* URingKnob::nearerEnd(float t)
{
    float middle = (positionOf(m_leftValue) + positionOf(m_rightValue)) / 2;
    bool upper = t >= middle;
    // The right end is the upper one unless the range is reversed. With left 0.8 and right 0.4 the
    // middle is 0.6, and a press at 0.7 picks the left end; a press exactly on the middle counts
    // as upper.
    return upper != isReversedRange() ? m_rightValue.get() : m_leftValue.get();
}

UValue* URingKnob::otherEnd(UValue* end)
{
    return end == m_leftValue.get() ? m_rightValue.get() : m_leftValue.get();
}

// Input

bool URingKnob::onMouseDown(UPoint& p)
{
    if (!m_singleValue)
        return onRangeMouseDown(p);
    if (resetOnGesture())
        return true;
    if (!isInside(p))
        return false;
    trackValue(getValueObject(), m_altValue, isInsideInner(p) ? kInnerValue : kJumpAndTurn, p);
    return true;
}

bool URingKnob::onRangeMouseDown(const Point& p)
{
    if (isResetGesture() || ringModifiers() == (UKeyCode::kAlt | UKeyCode::kCtrl))
        return resetOnRange(p);
    // The order of the tests matters: the end zones also reach into the inner disc, so the disc is
    // tested first. Where the two end zones overlap, the left end wins.
    if (isInsideInner(p)) {
        trackValue(getValueObject(), m_altValue, kInnerRange, p);
    } else if (isBetweenHandles(p)) {
        trackValue(getValueObject(), m_altValue, kTurnRange, p);
    } else if (isNearLeft(p)) {
        trackValue(m_leftValue, m_rightValue, kTurnEnd, p);
    } else if (isNearRight(p)) {
        trackValue(m_rightValue, m_leftValue, kTurnEnd, p);
    } else if (isInside(p)) {
        float t = angleToValue(p);
        UValue* end = nearerEnd(t);
        writePosition(end, t);
        trackValue(end, otherEnd(end), kJumpAndTurn, p);
    } else {
        return false;
    }
    return true;
}

// Outside the inner disc the nearer end goes back to its default; inside it the
// alternative value with Alt held, else the value.
bool URingKnob::resetOnRange(const Point& p)
{
    UValue* target = nullptr;
    if (!isInsideInner(p))
        target = nearerEnd(angleToValue(p));
    else if (m_altValue && isRingAltHeld())
        target = m_altValue;
    else
        target = getValueObject();
    target->resetToDefault();
    return true;
}

void URingKnob::trackValue(UValue* value, UValue* partner, TrackMode mode, const Point& press)
{
    if (!value)
        return;
    // Both edits stay open for the whole drag, because pressing or releasing Alt can switch
    // between the values at any moment.
    if (partner)
        partner->beginEdit();
    value->beginEdit();
    bool partnerLinear = mode == kTurnRange || mode == kInnerRange;
    bool linear = false;
    bool jump = mode == kJumpAndTurn;
    // The shared knob mode counts for presses in the inner disc alone; a mode neither linear nor
    // circular turns the value from where it stands.
    if (mode == kInnerValue || mode == kInnerRange) {
        int16 knobMode = KnobMode::get();
        linear = knobMode == KnobMode::kLinear;
        jump = knobMode == KnobMode::kCircular;
    }
    // With Alt held the press is meant for the partner, so the value does not jump.
    if (jump && !isRingAltHeld())
        writePosition(value, angleToValue(press));
    if (linear)
        dragLoop(value, true, partner, true);
    else
        dragLoop(value, false, partner, partnerLinear);
    if (partner)
        partner->endEdit(true);
    value->endEdit(true);
}

void URingKnob::dragLoop(UValue* value, bool valueLinear, UValue* partner, bool partnerLinear)
{
    UController* controller = UController::instance();
    if (!controller)
        return;
    UMouseCapture capture(this);
    DragSide own;
    own.value = value;
    own.linear = valueLinear;
    DragSide other;
    other.value = partner;
    other.linear = partnerLinear;
    // Null makes the first pass enter a side, which takes its start from the mouse before any step
    // is made.
    DragSide* active = nullptr;
    bool fine = false;
    while (PointerTracking::isButtonHeld(*this)) {
        UPoint p;
        if (getMousePos(p)) {
            int32 modifiers = ringModifiers();
            DragSide* wanted = partner && (modifiers & UKeyCode::kAlt) ? &other : &own;
            bool shift = (modifiers & UKeyCode::kShift) != 0;
            if (wanted != active) {
                enterSide(*wanted, p);
                active = wanted;
            } else if (shift != fine) {
                // Shift changes the factor for the whole travel, so the drag starts afresh here.
                // After 100 pixels, 0.5 of travel would otherwise shrink to 0.05 at once.
                active->anchor = p;
                active->start = positionOf(active->value);
            }
            fine = shift;
            stepSide(*active, p);
        }
        controller->waitEvent();
    }
}

// Entering a side measures where it starts and tells its value.
void URingKnob::enterSide(DragSide& side, const Point& p)
{
    side.anchor = p;
    side.start = positionOf(side.value);
    // Keeps the angle between the mouse and the value's point, so taking hold beside the point
    // does not make the value jump.
    if (!side.linear)
        measureTurn(p, side.value, side.turnCos, side.turnSin);
    FMessage entrance("FirstEntrance");
    // Sent again whenever Alt switches sides: pressing and releasing it once in a drag makes three
    // entrances.
    side.value->handleMessage(entrance);
}

void URingKnob::stepSide(DragSide& side, const Point& p)
{
    if (!side.linear) {
        writePosition(side.value, angleToValue(turnPoint(p, side.turnCos, side.turnSin)));
        return;
    }
    float factor = (ringModifiers() & UKeyCode::kShift) ? kFinePixelFactor : kPixelFactor;
    // Right and up both raise the value: 30 pixels right and 10 up make 40, or 0.2, and 0.02 with
    // Shift. Travel counts from the anchor, so an overshoot past the end must be dragged back
    // before the value moves again.
    int32 travel = (p.x - side.anchor.x) + (side.anchor.y - p.y);
    writePosition(side.value, side.start + float(travel) * factor);
}

void URingKnob::writePosition(UValue* value, float position)
{
    position = std::clamp(position, 0.0f, 1.0f);
    // Reverses positionOf, so a displayed 0.7 is stored as 0.3 with "invert".
    value->setNormalized(hasStyle(kInvert) ? 1 - position : position);
    value->notifyTarget();
}

} // namespace Quillmark
