#include "ui/controls/switches/UCustomSwitch.h"

#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UCustomSwitch::UCustomSwitch(const URect& size, DrawFunction draw, int32 style, UBitmap* image)
    : UCustomSwitch(size, nullptr, draw, style, image)
{
}

UCustomSwitch::UCustomSwitch(const URect& size, UValue* value, DrawFunction draw, int32 style, UBitmap* image)
    : USwitch(size, value, image, style)
    , m_draw(draw)
{
}

bool UCustomSwitch::draw(const URect& update)
{
    if (getImage())
        USwitch::draw(update);
    if (!m_draw)
        return true;
    UDrawPort port(this);
    URect client(0, 0, getWidth(), getHeight());
    m_draw(&port, &client, getFrameIndex() == 1, getValueObject());
    return true;
}

} // namespace Quillmark
