#include "ui/skins/elements/texts/UIUpDownBoxElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIUpDownBoxElement::kStyles[] = {
    { "updown", 0x1 },
    { "leftright", 0x2 },
    { "up", 0x4 },
    { "down", 0x8 },
    { "left", 0x10 },
    { "right", 0x20 },
    { "transparent", 0x40 },
    { "repeat", 0x80 },
    { nullptr, 0 },
};

void UIUpDownBoxElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIUpDownBoxElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setStyleAttribute("style", style, kStyles);
}

bool UIUpDownBoxElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style);
}

bool UIUpDownBoxElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
