/*
 * Paints the box from a strip of stacked frames: getFrameIndex turns the on, pressed and disabled
 * states into a frame number, and drawBox copies that frame to the left edge, centred vertically.
 */
#include "ui/controls/checkboxes/UBitmapCheckBox.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

constexpr int32 kOnFrames = 3;
constexpr int32 kDisabledFrame = 2;

} // namespace

UBitmapCheckBox::UBitmapCheckBox(const URect& rect, UValue* value, const char16* title, UBitmap* bitmap)
    : UCheckBoxBase(rect, value, title)
    , m_bitmap(bitmap)
{
    // Sizing has to follow the setting of m_bitmap, because getBoxSize reads the width from it.
    autoSize(0, 0);
}

OPtr<UBitmapCheckBox> UBitmapCheckBox::makeRadio(const URect& rect, UValue* value, const char16* title, UBitmap* bitmap)
{
    OPtr<UBitmapCheckBox> radio = adoptRef(new UBitmapCheckBox(rect, value, title, bitmap));
    radio->setCheckFlags(kRadio, true);
    return radio;
}

int32 UBitmapCheckBox::getBoxSize()
{
    return m_bitmap ? m_bitmap->getWidth() : 0;
}

int32 UBitmapCheckBox::getFrameIndex()
{
    int32 base = isOn() ? kOnFrames : 0;
    // Disabled is tested before pressed and wins over it: on and disabled gives 3 + 2 = 5, on and
    // pressed 3 + 1 = 4.
    if (!isValueEnabled())
        return base + kDisabledFrame;
    return base + (hasFlags(kPressed) ? 1 : 0);
}

void UBitmapCheckBox::drawBox(UDrawPort& port)
{
    if (!m_bitmap)
        return;
    int32 frameHeight = m_bitmap->getHeight() / kFrameCount;
    int32 top = (getHeight() - frameHeight) / 2;
    int32 source = getFrameIndex() * frameHeight;
    port.drawBitmap(m_bitmap.get(), Rect(0, source, m_bitmap->getWidth(), source + frameHeight),
        Rect(0, top, m_bitmap->getWidth(), top + frameHeight), 0);
}

} // namespace Quillmark
