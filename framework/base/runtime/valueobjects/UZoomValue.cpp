/*
 * Keeps an integer position and a zoom factor in step, each derived from the other. Zoom changes
 * store the position directly, since setValue would recompute the factor from the truncated
 * position and lose the exact one asked for.
 */
#include "base/runtime/valueobjects/UZoomValue.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

QM_REGISTER_CLASS(UZoomValue, &UIntValue::metaClassRecord);

UZoomValue::UZoomValue(double minZoom, int32 maxZoom)
    : UIntValue(0, kPositionRange)
    , m_minZoom(minZoom)
    , m_maxZoom(maxZoom)
{
}

void UZoomValue::setValue(int32 position)
{
    position = constrain(position);
    if (position == getValue())
        return;
    storeValue(position);
    int32 span = getMax() - getMin();
    double x = span == 0 ? 0.0 : static_cast<double>(position - getMin()) / span;
    // With a range of 1..5, position 5000 gives x = 0.5 and the factor 1 + 4 * 0.25 = 2.
    m_zoom = m_minZoom + (m_maxZoom - m_minZoom) * x * x;
    changed(kChanged);
}

void UZoomValue::setZoom(double z, bool report)
{
    z = std::clamp(z, std::min(m_minZoom, m_maxZoom), m_maxZoom);
    if (z == m_zoom)
        return;
    m_zoom = z;
    storeZoomPosition(report);
}

void UZoomValue::setZoomRange(double minZoom, double maxZoom, bool report)
{
    if (!(minZoom < maxZoom))
        return;
    m_minZoom = minZoom;
    m_maxZoom = maxZoom;
    m_zoom = std::clamp(m_zoom, minZoom, maxZoom);
    storeZoomPosition(report);
}

void UZoomValue::storeZoomPosition(bool report)
{
    double range = m_maxZoom - m_minZoom;
    // Inverse of the square law in setValue: in 1..5 the factor 2 gives root 0.5, position 5000.
    double root = range == 0 ? 0.0 : std::sqrt((m_zoom - m_minZoom) / range);
    float span = static_cast<float>(getMax() - getMin());
    storeValue(getMin() + static_cast<int32>(std::trunc(span * root)));
    changed(kChanged);
    if (report)
        notifyTarget();
}

} // namespace Quillmark
