#include "sim/masterunit/PanelFrame.h"

#include <algorithm>
#include <cassert>

namespace sim {

PanelRect PanelRect::united(const PanelRect& other) const
{
    if (empty())
        return other;
    if (other.empty())
        return *this;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return { left, top, right - left, bottom - top };
}

PanelRect PanelRect::clipped(int frameWidth, int frameHeight) const
{
    const int left = std::clamp(x, 0, frameWidth);
    const int top = std::clamp(y, 0, frameHeight);
    const int right = std::clamp(x + width, left, frameWidth);
    const int bottom = std::clamp(y + height, top, frameHeight);
    return { left, top, right - left, bottom - top };
}

void PanelFrame::start(int width, int height, const std::string& name)
{
    assert(width > 0 && height > 0 && "a panel has pixels");
    m_width = width;
    m_height = height;
    m_name = name;
    m_pixels.assign(std::size_t(width) * std::size_t(height) * kBytesPerPixel, 0);
}

void PanelFrame::end()
{
    m_ended = true;
    m_changed.notify_all();
}

void PanelFrame::writeRow(int x, int y, const std::uint8_t* pixels, int count)
{
    assert(x >= 0 && y >= 0 && x + count <= m_width && y < m_height && "a row inside the frame");
    std::copy_n(pixels, std::size_t(count) * kBytesPerPixel,
        m_pixels.begin() + std::ptrdiff_t((std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * kBytesPerPixel));
}

void PanelFrame::updated(const PanelRect& rect)
{
    m_ready = true;
    for (PanelRect* dirty : m_subscribers)
        *dirty = dirty->united(rect);
    m_changed.notify_all();
}

const std::uint8_t* PanelFrame::pixel(int x, int y) const
{
    return m_pixels.data() + (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * kBytesPerPixel;
}

void PanelFrame::subscribe(PanelRect* dirty)
{
    m_subscribers.push_back(dirty);
}

void PanelFrame::unsubscribe(PanelRect* dirty)
{
    m_subscribers.erase(std::remove(m_subscribers.begin(), m_subscribers.end(), dirty), m_subscribers.end());
}

} // namespace sim
