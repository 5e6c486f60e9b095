/*
 * Converts between the framework's 16-bit colour components and pixels of 8 bits a channel, and
 * maps pointer button bits to the framework's; no state is kept.
 */
#include "ui/application/native/NativeConversions.h"

#include "ui/graphics/types/UColor.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {
namespace {

// The button bits of the X server's pointer and key event state.
constexpr uint32 kButton1Mask = 0x100;
constexpr uint32 kButton2Mask = 0x200;
constexpr uint32 kButton3Mask = 0x400;

uint32 highByte(uint16 component)
{
    return component >> 8;
}

uint16 widened(uint32 byte)
{
    // Component 0x12FF goes out as byte 0x12 and comes back as 0x1200, so a round trip loses the
    // low byte. The mask drops the higher channels that pixelToColor's shifts leave in.
    return uint16((byte & 0xFF) << 8);
}

} // namespace

uint32 NativeConversions::colorToPixel(const UColor& colour)
{
    return (highByte(colour.getRed()) << 16) | (highByte(colour.getGreen()) << 8) | highByte(colour.getBlue());
}

void NativeConversions::pixelToColor(uint32 pixel, UColor& colour)
{
    colour.set(widened(pixel >> 16), widened(pixel >> 8), widened(pixel), colour.getAlpha());
}

int32 NativeConversions::buttonsOfPointerState(uint32 state)
{
    int32 buttons = 0;
    if (state & kButton1Mask)
        buttons |= IViewEventController::kPrimaryButton;
    if (state & kButton2Mask)
        buttons |= IViewEventController::kMiddleButton;
    if (state & kButton3Mask)
        buttons |= IViewEventController::kSecondaryButton;
    return buttons;
}

} // namespace Quillmark
