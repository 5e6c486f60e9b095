#include "sim/masterunit/PanelFrame.h"

#include <algorithm>
#include <cassert>

namespace sim {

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

void PanelFrame::updated(const PanelRegion& changed)
{
    m_ready = true;
    for (PanelRegion* dirty : m_subscribers)
        dirty->add(changed);
    m_changed.notify_all();
}

const std::uint8_t* PanelFrame::pixel(int x, int y) const
{
    return m_pixels.data() + (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * kBytesPerPixel;
}

void PanelFrame::subscribe(PanelRegion* dirty)
{
    m_subscribers.push_back(dirty);
}

void PanelFrame::unsubscribe(PanelRegion* dirty)
{
    m_subscribers.erase(std::remove(m_subscribers.begin(), m_subscribers.end(), dirty), m_subscribers.end());
}

} // namespace sim
