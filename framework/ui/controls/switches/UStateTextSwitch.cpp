#include "ui/controls/switches/UStateTextSwitch.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UStateTextSwitch::UStateTextSwitch(const URect& size, UBitmap* image, const char16* offText, const char16* onText,
    int32 style)
    : UStateTextSwitch(size, image, offText, onText, nullptr, style)
{
}

UStateTextSwitch::UStateTextSwitch(const URect& size, UBitmap* image, const char16* offText, const char16* onText,
    UValue* value, int32 style)
    : USwitch(size, value, image, style)
    , m_onText(onText ? onText : u"")
    , m_offText(offText ? offText : u"")
    , m_textRect(0, 0, size.right - size.left, size.bottom - size.top)
{
    resetFonts();
}

void UStateTextSwitch::resetFonts()
{
    UScheme* scheme = getScheme();
    UFont font = scheme ? scheme->getFont(UScheme::kDataXLFont) : UFont();
    font.setColor(UColor(kBlack));
    m_onFont = font;
    m_offFont = font;
}

bool UStateTextSwitch::showsOnText()
{
    int32 kind = getKind();
    if (kind == kOnOff || kind == kOn) {
        int32 frame = getFrameNumber();
        return frame == 1 || frame == 2;
    }
    return getValue() > getMin() || hasFlags(kPressed);
}

bool UStateTextSwitch::draw(const URect& update)
{
    USwitch::draw(update);
    uint32 style = getStyle();
    if (!isValueEnabled() || (style != kPush && style != kOnOff && style != kOn && style != kButton))
        return true;
    bool on = showsOnText();
    UDrawPort port(this);
    port.setFont(on ? m_onFont : m_offFont);
    port.drawString((on ? m_onText : m_offText).wideText(), m_textRect, 0, 0);
    return true;
}

} // namespace Quillmark
