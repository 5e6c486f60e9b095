/*
 * Draws a switch's caption with one of several bitmap fonts picked from its current state.
 * drawTitle asks fontOfLook for the font on each call, so a change of state shows at the next
 * drawing, while getTitleWidth measures with the normal font whatever the state.
 */
#include "ui/controls/bitmaptext/UBitmapTextSwitch.h"

#include "ui/graphics/text/UBitmapFont.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

// The frame index of a switch under the pointer with roll-over on.
constexpr int32 kSwitchPointerOverFrame = 2;

} // namespace

UBitmapTextSwitch::UBitmapTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style)
    : UTextSwitch(size, image, title, style)
{
}

UBitmapTextSwitch::UBitmapTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style, UValue* value)
    : UTextSwitch(size, image, title, style, value)
{
}

UBitmapTextSwitch::UBitmapTextSwitch(const URect& size, UBitmap* image, int32 style, UValue* value,
    UStringValue* titleValue)
    : UTextSwitch(size, image, style, value, titleValue)
{
}

UBitmapTextSwitch::~UBitmapTextSwitch() = default;

int32 UBitmapTextSwitch::getTitleWidth()
{
    UBitmapFont* normal = m_fonts.get(BitmapFontSet::kNormal);
    return normal ? normal->getStringWidth(getName().wideText()) + m_extraWidth : 0;
}

UBitmapFont* UBitmapTextSwitch::fontOfLook()
{
    // The disabled test comes first, so a disabled switch uses that font even when it is on or
    // under the pointer.
    if (!isValueEnabled())
        return m_fonts.get(BitmapFontSet::kDisabled);
    const bool on = getValue() > getMin();
    // The pointer only matters while the switch is off; on gives the pressed font in both cases.
    if (getFrameIndex() == kSwitchPointerOverFrame)
        return m_fonts.get(on ? BitmapFontSet::kPressed : BitmapFontSet::kRollover);
    return m_fonts.get(on ? BitmapFontSet::kPressed : BitmapFontSet::kNormal);
}

void UBitmapTextSwitch::drawTitle(UDrawPort& port, const URect& rect, const UColor&)
{
    UBitmapFont* font = fontOfLook();
    if (!font)
        return;
    // A copy, so that capitals do not reach the switch's name.
    String title(getName());
    if (hasOption(kAllCaps))
        title.toUpper();
    title.toWideString();
    font->drawString(title.wideText(), port, rect, getAlignment(), m_extraWidth, 0);
}

} // namespace Quillmark
