/*
 * Keeps a colour as one 32-bit number and converts it to and from integers and text. setText goes
 * through setColor, and that through setValue, where a new colour is stored and reported.
 */
#include "ui/graphics/values/UColorValue.h"

#include <limits>

namespace Quillmark {

QM_REGISTER_CLASS(UColorValue, &UValue::metaClassRecord);

UColorValue::UColorValue(const UColor& color)
    : m_packed(color.getArgb())
{
}

void UColorValue::setValue(int32 packed)
{
    // Compared unsigned, as stored: opaque black, 0xFF000000, arrives here as -16777216.
    if (uint32(packed) == m_packed)
        return;
    m_packed = uint32(packed);
    changed(kChanged);
}

int32 UColorValue::getMin() { return std::numeric_limits<int32>::min(); }

int32 UColorValue::getMax() { return std::numeric_limits<int32>::max(); }

void UColorValue::setColor(const UColor& color, bool notify)
{
    setValue(int32(color.getArgb()));
    if (notify)
        notifyTarget();
}

void UColorValue::toText(String& text)
{
    if (formatText(text))
        return;
    UColor(m_packed).toString(text);
}

void UColorValue::setText(const char16* text)
{
    // What formatParse accepts ends the call, before the colour parser sees it.
    if (!text || formatParse(text))
        return;
    String narrow(text);
    narrow.toMultiByte();
    UColor color;
    if (UColor::parse(narrow.narrowText(), color))
        setColor(color, true);
}

} // namespace Quillmark
