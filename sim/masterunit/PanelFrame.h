#pragma once

#include "sim/common/Bytes.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// A rectangle of the panel in pixels; empty when its width or height is 0.
struct PanelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both.
    PanelRect united(const PanelRect& other) const;
    PanelRect clipped(int frameWidth, int frameHeight) const;
};

// The relay's copy of the panel, as the framebuffer server sent it to the relay's RFB client:
// 32 bits a pixel, blue, green, red and a spare byte, row by row. The client writes it; the
// viewers of the relay subscribe and each gathers the rectangles changed since it last sent.
// Everything is read and written under lock(); changed() is notified with it.
class PanelFrame {
public:
    static constexpr int kBytesPerPixel = 4;

    std::mutex& lock() { return m_lock; }
    std::condition_variable& changed() { return m_changed; }

    // Under the lock. The size and name of the server's desktop, the pixels black.
    void start(int width, int height, const std::string& name);
    // Under the lock: true once the first update was written whole.
    bool ready() const { return m_ready; }
    // Under the lock: the session is over (the tunnel ended or the relay closes).
    bool ended() const { return m_ended; }
    void end();
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    // Under the lock. One row of pixels; the rectangle was checked against the frame.
    void writeRow(int x, int y, const std::uint8_t* pixels, int count);
    // Under the lock. The rectangle written by an update, marked on every subscriber; the
    // frame is ready from then on. Notifies.
    void updated(const PanelRect& rect);
    const std::uint8_t* pixel(int x, int y) const;
    // Under the lock: the first pixel, the rows one after the other.
    std::uint8_t* pixels() { return m_pixels.data(); }

    // Under the lock. A subscriber's changed area, which updated() widens.
    void subscribe(PanelRect* dirty);
    void unsubscribe(PanelRect* dirty);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_width { 0 };
    int m_height { 0 };
    std::string m_name;
    Bytes m_pixels;
    bool m_ready { false };
    bool m_ended { false };
    std::vector<PanelRect*> m_subscribers;
};

} // namespace sim
