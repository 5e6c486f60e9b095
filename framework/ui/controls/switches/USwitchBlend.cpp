/*
 * Mixes two bitmaps into a third as the level rises. begin takes the frames, setLevel remixes
 * through mix when the whole level has changed, and reaching kFullLevel drops the bitmaps, so the
 * next fade needs another begin.
 */
#include "ui/controls/switches/USwitchBlend.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"

namespace Quillmark {

bool USwitchBlend::begin(OPtr<UBitmap> from, OPtr<UBitmap> to, const Point& size)
{
    if (!from)
        return false;
    m_from = from;
    m_to = to;
    if (!m_composite)
        m_composite = adoptRef(new UBitmap(size, 0));
    Rect whole(0, 0, from->getWidth(), from->getHeight());
    m_composite->clearPixels();
    m_composite->copyFrom(*from, whole, whole, 0);
    return true;
}

void USwitchBlend::setLevel(double level)
{
    // The fraction is cut off: 10.2 and 10.9 both give level 10 and mix once.
    m_level = static_cast<int32>(level);
    if (m_level >= kFullLevel) {
        m_from = nullptr;
        m_composite = nullptr;
        m_to = nullptr;
        m_level = 0;
        m_lastLevel = -1;
        return;
    }
    if (m_level == 0 && m_from && m_to && !m_composite)
        m_composite = adoptRef(new UBitmap(*m_from));
    if (m_from && m_to && m_composite && m_level != m_lastLevel)
        mix();
}

void USwitchBlend::mix()
{
    Rect whole(0, 0, m_from->getWidth(), m_from->getHeight());
    m_composite->clearPixels();
    {
        UOffscreen device(m_composite.get());
        // The two alphas add up to 255: level 64 draws the old frame at 191, then the new one over
        // it at 64.
        device.drawBitmapAlpha(m_from.get(), whole, whole, static_cast<uint8>(kFullLevel - m_level));
        device.drawBitmapAlpha(m_to.get(), whole, whole, static_cast<uint8>(m_level));
    }
    m_lastLevel = m_level;
}

} // namespace Quillmark
