/*
 * Draws the text once into a bitmap laid out unturned, keeps a turned copy in m_rotated and paints
 * only that. attached makes the first image, and notify renders a new one when the value changes.
 */
#include "ui/controls/bitmaptext/UBitmapRotateTextDisplay.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/drawing/UDrawPort.h"

#include <utility>

namespace Quillmark {

UBitmapRotateTextDisplay::UBitmapRotateTextDisplay(const URect& frame, uint32 style, UValue* value,
    UBitmapFont* font, const char16* title, int32 textWidth)
    : UBitmapTextDisplay(frame, style, value, font, title, textWidth)
{
}

UBitmapRotateTextDisplay::~UBitmapRotateTextDisplay() = default;

float UBitmapRotateTextDisplay::getTurn()
{
    if (hasStyle(kTurn90))
        return 90;
    if (hasStyle(kTurn180))
        return 180;
    if (hasStyle(kTurn270))
        return 270;
    return 0;
}

void UBitmapRotateTextDisplay::renderRotated()
{
    if (!m_rotated)
        return;
    const Rect& client = getClientRect();
    int32 width = client.right - client.left;
    int32 height = client.bottom - client.top;
    // A client 20 wide and 100 high with kTurn90 is laid out as 100 by 20, so that the turned copy
    // fits the client again.
    if (hasStyle(kTurn90 | kTurn270))
        std::swap(width, height);
    OPtr<UBitmap> layout = adoptRef(new UBitmap(Point(width, height), 0));
    {
        UOffscreen device(layout.get());
        drawText(device, Rect(0, 0, width, height));
    }
    // The drawing device is gone before the bitmap is copied. If no copy comes back, the previous
    // image stays.
    OPtr<UBitmap> turned = adoptRef(layout->rotatedCopy(getTurn(), true));
    if (turned)
        m_rotated = turned.get();
}

bool UBitmapRotateTextDisplay::attached(UView* parent)
{
    // renderRotated does nothing without an image, so a blank one of the client's size goes in
    // first.
    if (!m_rotated) {
        m_rotated = adoptRef(new UBitmap(Point(getWidth(), getHeight()), 0));
        renderRotated();
    }
    return UBitmapTextDisplay::attached(parent);
}

void UBitmapRotateTextDisplay::notify(CmObject* sender, int32 message)
{
    if (sender == getValueObject() && message == UValue::kChanged)
        renderRotated();
    UBitmapTextDisplay::notify(sender, message);
}

bool UBitmapRotateTextDisplay::draw(const URect& update)
{
    {
        UDrawPort port(this);
        if (m_rotated)
            port.drawBitmapAt(m_rotated.get(), Point(0, 0), 0);
    }
    // UControl's draw is called past the direct base, whose drawing is left out.
    return UControl::draw(update);
}

} // namespace Quillmark
