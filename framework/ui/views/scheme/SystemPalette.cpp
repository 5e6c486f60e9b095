#include "ui/views/scheme/SystemPalette.h"

#include <array>

namespace Quillmark {

namespace {

constexpr uint32 bgr(uint32 red, uint32 green, uint32 blue)
{
    return blue << 16 | green << 8 | red;
}

constexpr std::array<uint32, SystemPalette::kColorCount> kPalette = {
    bgr(240, 240, 240), // kButtonFace
    bgr(255, 255, 255), // kButtonHighlight
    bgr(227, 227, 227), // kLight3D
    bgr(160, 160, 160), // kButtonShadow
    bgr(105, 105, 105), // kDarkShadow3D
    bgr(100, 100, 100), // kWindowFrame
    bgr(255, 255, 255), // kWindow
    bgr(0, 0, 0), // kWindowText
    bgr(109, 109, 109), // kGrayText
    bgr(0, 120, 215), // kHighlight
    bgr(255, 255, 255), // kHighlightText
    bgr(255, 255, 225), // kInfoBackground
    bgr(0, 0, 0), // kInfoText
    bgr(240, 240, 240), // kMenu
    bgr(0, 0, 0), // kButtonText
};

} // namespace

uint32 SystemPalette::getColor(int32 color)
{
    if (color < 0 || color >= kColorCount)
        return 0;
    return kPalette[size_t(color)];
}

} // namespace Quillmark
