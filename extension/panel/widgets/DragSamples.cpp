/*
 * Keeps a short, time-limited trail of pointer heights and turns the distance between its two ends
 * into the row where a fling lands.
 */
#include "extension/panel/widgets/DragSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Quillmark;

DragSamples::DragSamples(uint32 windowMs, uint32 tick, int32 y)
    : m_windowMs(windowMs)
    , m_samples { { tick, y } }
{
}

void DragSamples::add(uint32 tick, int32 y)
{
    const std::pair<uint32, int32> sample { tick, y };
    if (std::find(m_samples.begin(), m_samples.end(), sample) == m_samples.end())
        m_samples.push_back(sample);
    // The unsigned difference stays right when the tick counter wraps. The newest sample differs
    // from itself by 0, so the vector never runs empty.
    while (m_samples.back().first - m_samples.front().first > m_windowMs)
        m_samples.erase(m_samples.begin());
}

int32 DragSamples::travel() const { return m_samples.size() < 2 ? 0 : m_samples.back().second - m_samples.front().second; }

int32 DragSamples::flingRow(const FlingRule& rule, int32 pageRows, int32 base, int32 restRow) const
{
    const int32 d = travel();
    const int32 distance = std::abs(d);
    if (distance <= rule.round)
        return restRow;
    // With a factor of 0.25, 130 pixels beyond the page limit give 32 rows.
    const int32 rows = distance <= rule.page ? pageRows : int32(std::trunc(distance * rule.factor));
    return d < 0 ? base + rows : base - rows;
}
