#pragma once

namespace sim {

// A rectangle of the panel in pixels; empty when its width or height is 0.
struct PanelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // The smallest rectangle holding both.
    PanelRect united(const PanelRect& other) const;
    PanelRect clipped(int frameWidth, int frameHeight) const;
    // Whether the two share a pixel.
    bool overlaps(const PanelRect& other) const;
    // Whether every pixel of other is one of this one's.
    bool contains(const PanelRect& other) const;
};

} // namespace sim
