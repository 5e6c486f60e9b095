#include "ui/controls/switches/UExpansionBox.h"

#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <cstring>

namespace Quillmark {

int32 UExpansionBox::parseBoxStyle(const char8* text)
{
    if (!text)
        return kOpaque;
    int32 style = std::strstr(text, "transparent") ? kTransparent : kOpaque;
    if (std::strstr(text, "plus"))
        style |= kAlwaysPlus;
    else if (std::strstr(text, "minus"))
        style |= kAlwaysMinus;
    return style;
}

static int32 expansionBoxSwitchStyle(int32 boxStyle, int32 controlStyle)
{
    bool forced = (boxStyle & (UExpansionBox::kAlwaysMinus | UExpansionBox::kAlwaysPlus)) != 0;
    return forced ? controlStyle : controlStyle | USwitchBase::kOnOff;
}

UExpansionBox::UExpansionBox(const URect& frame, UValue* value, int32 boxStyle, int32 controlStyle)
    : USwitchBase(frame, value, nullptr, expansionBoxSwitchStyle(boxStyle, controlStyle))
    , m_boxStyle(boxStyle)
{
}

bool UExpansionBox::showsMinus()
{
    if (m_boxStyle & kAlwaysMinus)
        return true;
    if (m_boxStyle & kAlwaysPlus)
        return false;
    return getValue() > getMin();
}

Rect UExpansionBox::getBoxRect()
{
    Rect box(0, 0, kBoxSize, kBoxSize);
    box.center(Rect(0, 0, getWidth(), getHeight()));
    if ((box.right - box.left) % 2 == 0)
        --box.right;
    if ((box.bottom - box.top) % 2 == 0)
        --box.bottom;
    return box;
}

bool UExpansionBox::draw(const URect& update)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return UView::draw(update);
    UDrawPort port(this);
    URect box(getBoxRect());
    bool minus = showsMinus();
    if (!(m_boxStyle & kTransparent)) {
        scheme->drawExpansionBox(port, box, minus, m_penColor, m_fillColor, m_penColor);
        return true;
    }
    scheme->drawSunkenFrame(port, box, false);
    const int32 half = (box.right - box.left) / 2;
    port.setPen(UPen(m_penColor));
    port.moveTo(Point(box.left + 2, box.top + half));
    port.lineTo(Point(box.right - 3, box.top + half));
    if (!minus) {
        port.moveTo(Point(box.left + half, box.top + 2));
        port.lineTo(Point(box.left + half, box.bottom - 3));
    }
    return true;
}

} // namespace Quillmark
