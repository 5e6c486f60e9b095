/*
 * Paints a level bar with a peak segment and lets the mouse drag the value. Drawing turns a
 * normalized level into pixels through levelLength, which peakSegment shares, so bar and peak fall
 * on the same steps. Dragging goes the other way: onMouseDown loops while the button is held and
 * asks positionAt for the value under the pointer.
 */
#include "ui/controls/scales/UDrawnScale.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr int32 kLevelColor = kLightGreen;
constexpr int32 kRestColor = kBlack;

void fillIn(UDrawPort& port, const URect& rect, int32 colour)
{
    if (rect.isEmpty())
        return;
    port.setBrushColor(colour);
    port.fillRect(rect);
}

} // namespace

UDrawnScale::UDrawnScale(const URect& frame, UValue* value, UValue* peakValue, uint32 style)
    : UControl(frame, nullptr, value, style)
    , m_peakValue(peakValue)
{
    // The pointer holds no reference, so this subscription is what tells the scale when the peak
    // value is destroyed.
    if (m_peakValue)
        m_peakValue->addDependent(this);
}

UDrawnScale::UDrawnScale(const UDrawnScale& other)
    : UControl(other)
    , m_step(other.m_step)
    , m_peakValue(other.m_peakValue)
    , m_peakLevel(other.m_peakLevel)
{
    // The peak value knows only the scales that subscribed, so the copy has to do it for itself.
    if (m_peakValue)
        m_peakValue->addDependent(this);
}

UDrawnScale::~UDrawnScale()
{
    if (m_peakValue)
        m_peakValue->removeDependent(this);
}

int32 UDrawnScale::levelLength(float level, int32 n) const
{
    int32 length = static_cast<int32>(level * float(n));
    // With a level of 0.5, 101 pixels and a step of 8, 50.5 becomes 50 and then 50 - 2 = 48. A
    // step of 0 or less leaves the length uncut and avoids a remainder by zero.
    return m_step > 0 ? length - length % m_step : length;
}

float UDrawnScale::getLevel()
{
    UValue* value = getValueObject();
    return value ? value->getNormalized() : 0;
}

float UDrawnScale::getPeakLevel()
{
    return m_peakValue ? m_peakValue->getNormalized() : 0;
}

float UDrawnScale::takePeakLevel()
{
    // The level is stored, so getStoredPeakLevel answers what was last drawn. Without a peak value
    // the stored level stays as it was.
    if (m_peakValue)
        m_peakLevel = getPeakLevel();
    return m_peakValue ? m_peakLevel : 0;
}

URect UDrawnScale::peakSegment(float peak, int32 width, int32 height)
{
    if (isVertical()) {
        int32 top = height - levelLength(peak, height);
        return URect(0, top, width, std::min(top + m_step, height));
    }
    int32 left = levelLength(peak, width);
    // The segment is cut at the bar's end: at full peak with a width of 100 and a step of 8 it
    // runs from 96 to 100, not 104.
    return URect(left, 0, std::min(left + m_step, width), height);
}

void UDrawnScale::notify(CmObject* sender, int32 message)
{
    UControl::notify(sender, message);
    if (!sender || sender != m_peakValue)
        return;
    if (message == UValue::kChanged) {
        redraw(URect(0, 0, getWidth(), getHeight()));
    } else if (message == UValue::kDestroyed) {
        // The pointer is cleared so that neither the destructor nor a later draw touches the dead
        // value.
        m_peakValue->removeDependent(this);
        m_peakValue = nullptr;
    }
}

int32 UDrawnScale::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 1;
    return UControl::handleMessage(message);
}

bool UDrawnScale::draw(const URect& update)
{
    {
        // The port lives only in this block and is closed before the base draws.
        UDrawPort port(this);
        int32 width = getWidth();
        int32 height = getHeight();
        float level = getLevel();
        if (isVertical()) {
            int32 top = height - levelLength(level, height);
            fillIn(port, URect(0, top, width, height), kLevelColor);
            fillIn(port, URect(0, 0, width, top), kRestColor);
        } else {
            int32 right = levelLength(level, width);
            fillIn(port, URect(0, 0, right, height), kLevelColor);
            fillIn(port, URect(right, 0, width, height), kRestColor);
        }
        // The peak is drawn over the finished bar, as filling the rest later would cover it.
        float peak = takePeakLevel();
        if (peak > 0)
            fillIn(port, peakSegment(peak, width, height), kLevelColor);
    }
    return UControl::draw(update);
}

int32 UDrawnScale::positionAt(const UPoint& p, int32 range)
{
    UValue* value = getValueObject();
    bool reversed = value->getKind() & UValue::kReversedKind;
    int32 n = isVertical() ? getHeight() : getWidth();
    // A view without extent would divide by zero below.
    if (n <= 0)
        return 0;
    if (!isVertical()) {
        // Doubling, adding 1 and halving rounds to the nearest position. With 100 pixels and a
        // range of 10, x = 26 gives 6.2, then 6 / 2 = 3, while x = 24 gives 5.8, then 5 / 2 = 2.
        int32 k = static_cast<int32>(float(p.x) / float(n) * float(range * 2) + 1.0f) / 2;
        return reversed ? range - k : k;
    }
    // Vertical positions count from the bottom and are cut, not rounded: y = 30 of 100 with a
    // range of 10 gives 7. Reversed, they count from the top, and the 1 lets the last row reach
    // the full range.
    return reversed ? ((p.y + 1) * range) / n : ((n - p.y) * range) / n;
}

bool UDrawnScale::onMouseDown(UPoint& p)
{
    UValue* value = getValueObject();
    // The click counts as handled even when it cannot change anything.
    if (!value || !value->isEnabled() || !(getStyle() & kDraggable))
        return true;
    int32 minimum = value->getMin();
    int32 range = value->getMax() - minimum;
    int32 current = value->getValue() - minimum;
    int32 anchor = current;
    // Events are handled inside the loop and may remove the view, so it holds itself until the
    // end.
    IPtr<UDrawnScale> alive(this);
    value->beginEdit();
    UPoint where = p;
    UController* controller = UController::instance();
    // The body runs once before the button is asked, so a short click still sets the value.
    do {
        int32 k = positionAt(where, range);
        bool fine = controller && (controller->getModifierState() & UKeyCode::kShift);
        // Fine movement is measured from the last position set without Shift: with an anchor of 50
        // and the pointer at 80 it gives 50 + 30 / 10 = 53.
        if (fine)
            k = (k - anchor) / kFineFactor + anchor;
        // constrain works on real values, so the minimum is added for the call and taken off
        // again.
        k = value->constrain(k + minimum) - minimum;
        if (!fine)
            anchor = k;
        if (k != current) {
            value->setValue(k + minimum);
            current = k;
        }
        getMousePos(where);
        if (controller)
            controller->waitEvent();
    } while (PointerTracking::isButtonHeld(*this));
    // This closes the edit opened before the loop, also when the value never changed.
    value->endEdit(true);
    return true;
}

} // namespace Quillmark
