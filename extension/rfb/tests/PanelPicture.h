#pragma once

#include <cstdint>

namespace RFBTest {

// The picture that the real clients' checks are served: 800 x 480 like the panel, a
// gradient with a chequer of 16-pixel squares and a band of fine noise, so that every
// kind of tile of every encoding occurs.
constexpr std::int32_t kPanelPictureWidth = 800;
constexpr std::int32_t kPanelPictureHeight = 480;

inline std::uint32_t panelPicture(std::int32_t x, std::int32_t y)
{
    const auto red = std::uint32_t(x * 255 / (kPanelPictureWidth - 1));
    const auto green = std::uint32_t(y * 255 / (kPanelPictureHeight - 1));
    std::uint32_t blue = (x / 16 + y / 16) % 2 ? 200 : 40;
    if (y >= 400 && y < 440)
        blue = std::uint32_t((x * 7919 + y * 104729) % 251);
    return 0xFF000000 | red << 16 | green << 8 | blue;
}

} // namespace RFBTest
