/*
 * Maps points and rectangles between two integer coordinate systems, with one factor and one
 * offset per axis. The rectangle forms send both corners through the point forms.
 */
#include "ui/graphics/types/UTransform2D.h"

#include "base/core/runtime/Assert.h"

namespace Quillmark {

QM_REGISTER_CLASS(UTransform2D, &CmObject::metaClassRecord);

void UTransform2D::reset()
{
    m_offsetX = 0;
    m_offsetY = 0;
    m_scaleX = 1;
    m_scaleY = 1;
}

void UTransform2D::translate(const Point& delta)
{
    m_offsetX += delta.x;
    m_offsetY += delta.y;
}

// Leaves the offset unscaled. After translate by 10 and scale by 2, x = 3 maps to 3 * 2 + 10 = 16,
// whichever of the two calls came first.
void UTransform2D::scale(const Point& factors)
{
    m_scaleX *= factors.x;
    m_scaleY *= factors.y;
}

void UTransform2D::transform(Point& point) const
{
    point.x = point.x * m_scaleX + m_offsetX;
    point.y = point.y * m_scaleY + m_offsetY;
}

void UTransform2D::transform(Rect& rect) const
{
    Point topLeft(rect.left, rect.top);
    Point bottomRight(rect.right, rect.bottom);
    transform(topLeft);
    transform(bottomRight);
    rect = Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void UTransform2D::inverseTransform(Point& point) const
{
    // A factor of 0 would divide by zero below. With factor 2 and offset 10, both 16 and 17 go
    // back to 3.
    QM_ASSERT(m_scaleX != 0 && m_scaleY != 0);
    point.x = (point.x - m_offsetX) / m_scaleX;
    point.y = (point.y - m_offsetY) / m_scaleY;
}

void UTransform2D::inverseTransform(Rect& rect) const
{
    Point topLeft(rect.left, rect.top);
    Point bottomRight(rect.right, rect.bottom);
    inverseTransform(topLeft);
    inverseTransform(bottomRight);
    rect = Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

} // namespace Quillmark
