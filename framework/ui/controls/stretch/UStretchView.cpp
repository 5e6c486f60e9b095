#include "ui/controls/stretch/UStretchView.h"

#include "base/runtime/valueobjects/UValue.h"

#include <cmath>

namespace Quillmark {

namespace {

// The edges of one axis: low is left or top, high is right or bottom.
struct Span {
    int32 low;
    int32 high;
};

// The fraction given, or the value's minimum over its maximum (0 when the maximum is 0).
float minFraction(UValue& value, float given)
{
    if (given != 0.0f)
        return given;
    float maximum = value.getFloatMax();
    return maximum == 0.0f ? 0.0f : value.getFloatMin() / maximum;
}

int32 trunc(float x)
{
    return int32(std::trunc(x));
}

// The content's span along one axis of extent size, at position a with smallest fraction c.
Span stretched(Span span, int32 size, float a, float c, bool lowMoves, bool highMoves)
{
    if (lowMoves && highMoves) {
        int32 d = size / 2;
        int32 i = trunc(float(d) * c);
        span.high = trunc(float(d - i) * a + float(d + i));
        span.low = 2 * d - span.high;
    } else if (lowMoves) {
        int32 b = span.high;
        int32 room = b - trunc(float(b) * c);
        span.low = trunc(float(room) - float(room) * a);
    } else if (highMoves) {
        int32 l = span.low;
        int32 f = trunc(float(size - l) * c);
        span.high = trunc(float(size - l - f) * a + float(l + f));
    }
    return span;
}

} // namespace

UStretchView::UStretchView(const URect& frame, UValue* xValue, UValue* yValue, uint32 style, float xMinFraction,
    float yMinFraction)
    : UControl(frame, nullptr, nullptr, style)
    , m_values(*this, xValue, yValue)
    , m_xMinFraction(xMinFraction)
    , m_yMinFraction(yMinFraction)
{
}

UStretchView::UStretchView(const UStretchView& other)
    : UControl(other)
    , m_values(*this, other.m_values)
    , m_xMinFraction(other.m_xMinFraction)
    , m_yMinFraction(other.m_yMinFraction)
{
}

void UStretchView::notify(CmObject* sender, int32 message)
{
    if (!m_values.holds(sender)) {
        UControl::notify(sender, message);
        return;
    }
    if (message == UValue::kChanged)
        update();
}

bool UStretchView::removed(UView* parent)
{
    bool done = UControl::removed(parent);
    update();
    return done;
}

bool UStretchView::attached(UView* parent)
{
    bool done = UControl::attached(parent);
    update();
    return done;
}

void UStretchView::update()
{
    UView* content = getFirstSubview();
    if (!content)
        return;
    uint32 style = getStyle();
    URect frame = content->getFrame();
    if (UValue* x = m_values.x()) {
        Span span = stretched({ frame.left, frame.right }, getWidth(), FollowedValues::position(*x, style & kInvertX),
            minFraction(*x, m_xMinFraction), style & kStretchLeft, style & kStretchRight);
        frame.left = span.low;
        frame.right = span.high;
    }
    if (UValue* y = m_values.y()) {
        Span span = stretched({ frame.top, frame.bottom }, getHeight(), FollowedValues::position(*y, style & kInvertY),
            minFraction(*y, m_yMinFraction), style & kStretchTop, style & kStretchBottom);
        frame.top = span.low;
        frame.bottom = span.high;
    }
    content->setSize(frame, true);
}

} // namespace Quillmark
