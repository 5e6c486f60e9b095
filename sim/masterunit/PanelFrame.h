#pragma once

#include "sim/common/Bytes.h"
#include "sim/masterunit/PanelRegion.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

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
    // Under the lock. The rectangles written by an update, added to every subscriber's
    // region; the frame is ready from then on. Notifies.
    void updated(const PanelRegion& changed);
    const std::uint8_t* pixel(int x, int y) const;
    // Under the lock: the first pixel, the rows one after the other.
    std::uint8_t* pixels() { return m_pixels.data(); }

    // Under the lock. A subscriber's changed region, which updated() adds to.
    void subscribe(PanelRegion* dirty);
    void unsubscribe(PanelRegion* dirty);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_width { 0 };
    int m_height { 0 };
    std::string m_name;
    Bytes m_pixels;
    bool m_ready { false };
    bool m_ended { false };
    std::vector<PanelRegion*> m_subscribers;
};

} // namespace sim
