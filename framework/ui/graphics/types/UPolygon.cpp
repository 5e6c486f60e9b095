/*
 * Collects points as alternating x and y doubles and widens an integer bounding box as they
 * arrive. moveTo and addPoint make room through reserveTwo, which calls grow when needed, then
 * store the pair and pass the point to includeInBounds. Without memory the point is not added.
 */
#include "ui/graphics/types/UPolygon.h"

#include <algorithm>
#include <new>

namespace Quillmark {

namespace {

// The empty box is inverted, low sides above high ones, so a first point of (10.7, 20.2) sets left
// and right to 10, top and bottom to 20.
constexpr int32 kEmptyLow = 32000;
constexpr int32 kEmptyHigh = -32000;

// Truncated toward zero, limited to the int32 range.
int32 truncated(double value)
{
    // The clamp comes first because casting a double outside the int32 range is undefined.
    return static_cast<int32>(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace

UPolygon::UPolygon(int16 capacity)
{
    resetBounds();
    if (capacity <= 0)
        return;
    m_points.reset(new (std::nothrow) double[capacity]);
    if (m_points)
        m_capacity = capacity;
}

UPolygon::UPolygon(const UPolygon& other)
    : CmObject(other)
    , m_bounds(other.m_bounds)
{
    if (other.m_capacity == 0)
        return;
    m_points.reset(new (std::nothrow) double[other.m_capacity]);
    if (!m_points)
        return;
    m_capacity = other.m_capacity;
    m_count = other.m_count;
    std::copy_n(other.m_points.get(), m_count, m_points.get());
}

void UPolygon::resetBounds()
{
    m_bounds = Rect(kEmptyLow, kEmptyLow, kEmptyHigh, kEmptyHigh);
}

void UPolygon::clear()
{
    m_count = 0;
    resetBounds();
}

bool UPolygon::grow()
{
    int32 capacity = m_capacity + kGrowth;
    std::unique_ptr<double[]> points(new (std::nothrow) double[capacity]);
    if (!points)
        return false;
    std::copy_n(m_points.get(), m_count, points.get());
    // The old buffer goes only after the copy, so a failed allocation above leaves the points as
    // they were.
    m_points = std::move(points);
    m_capacity = capacity;
    return true;
}

bool UPolygon::reserveTwo()
{
    // With capacity 3 and one point stored, one double is left, so grow raises the capacity to
    // 515.
    return m_capacity - m_count >= 2 || grow();
}

void UPolygon::moveTo(Graphics::Point point)
{
    m_count = 0;
    if (!reserveTwo())
        return;
    m_points[0] = point.x;
    m_points[1] = point.y;
    m_count = 2;
    resetBounds();
    includeInBounds(point);
}

void UPolygon::addPoint(Graphics::Point point)
{
    if (!reserveTwo())
        return;
    m_points[m_count] = point.x;
    m_points[m_count + 1] = point.y;
    m_count += 2;
    includeInBounds(point);
}

void UPolygon::includeInBounds(Graphics::Point point)
{
    if (point.x < m_bounds.left)
        m_bounds.left = truncated(point.x);
    // Not an else branch, because the first point has to set both sides.
    if (point.x > m_bounds.right)
        m_bounds.right = truncated(point.x);
    if (point.y < m_bounds.top)
        m_bounds.top = truncated(point.y);
    if (point.y > m_bounds.bottom)
        m_bounds.bottom = truncated(point.y);
}

void UPolygon::offset(double dx, double dy)
{
    for (int32 index = 0; index + 1 < m_count; index += 2) {
        m_points[index] += dx;
        m_points[index + 1] += dy;
    }
}

} // namespace Quillmark
