#include "ui/controls/stretch/UOffsetView.h"

#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Quillmark {

namespace {

// The move along one axis that puts the content's box (from low to high) at the position
// of the free room of a view of extent size.
int32 offsetFor(int32 size, int32 low, int32 high, float position)
{
    return int32(std::trunc(float(size - (high - low)) * position - float(low)));
}

} // namespace

UOffsetView::UOffsetView(const URect& frame, UValue* xValue, UValue* yValue, uint32 style)
    : UControl(frame, nullptr, nullptr, style)
    , m_values(*this, xValue, yValue)
{
}

UOffsetView::UOffsetView(const UOffsetView& other)
    : UControl(other)
    , m_values(*this, other.m_values)
{
}

void UOffsetView::notify(CmObject* sender, int32 message)
{
    if (!m_values.holds(sender)) {
        UControl::notify(sender, message);
        return;
    }
    if (message == UValue::kChanged)
        update();
}

bool UOffsetView::removed(UView* parent)
{
    bool done = UControl::removed(parent);
    update();
    return done;
}

bool UOffsetView::attached(UView* parent)
{
    bool done = UControl::attached(parent);
    update();
    return done;
}

void UOffsetView::update()
{
    int32 count = getSubviewCount();
    if (count == 0)
        return;
    URect box(INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1);
    for (int32 i = 0; i < count; ++i) {
        const URect& frame = getSubviewAt(i)->getFrame();
        box = URect(std::min(box.left, frame.left), std::min(box.top, frame.top), std::max(box.right, frame.right),
            std::max(box.bottom, frame.bottom));
    }
    const URect& own = getFrame();
    uint32 style = getStyle();
    int32 dx = 0;
    int32 dy = 0;
    if (UValue* x = m_values.x())
        dx = offsetFor(own.right - own.left, box.left, box.right, FollowedValues::position(*x, style & kInvertX));
    if (UValue* y = m_values.y())
        dy = offsetFor(own.bottom - own.top, box.top, box.bottom, FollowedValues::position(*y, style & kInvertY));
    if (dx == 0 && dy == 0)
        return;
    for (int32 i = 0; i < count; ++i) {
        UView* view = getSubviewAt(i);
        URect frame = view->getFrame();
        view->setSize(URect(frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy), true);
    }
}

} // namespace Quillmark
