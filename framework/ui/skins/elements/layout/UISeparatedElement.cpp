#include "ui/skins/elements/layout/UISeparatedElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UISeparatedElement::kStyles[] = {
    { "horizontal", 0x0 },
    { "vertical", 0x1 },
    { "tl-max", 0x2 },
    { "br-max", 0x4 },
    { "keep-tl", 0x8 },
    { "keep-br", 0x10 },
    { "attach-tl", 0x20 },
    { "update", 0x40 },
    { "simple", 0x100 },
    { "multiple", 0x80 },
    { "no-touch", 0x400 },
    { "reset-dclick", 0x800 },
    { "sep-beneath", 0x2000 },
    { nullptr, 0 },
};

void UISeparatedElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "min-topleft"), minTopLeft);
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "min-bottomright"), minBottomRight);
}

void UISeparatedElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setIntAttribute("min-topleft", minTopLeft, false);
    attributes.setIntAttribute("min-bottomright", minBottomRight, false);
}

bool UISeparatedElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(minTopLeft)
        && stream.readInt32(minBottomRight) && bitmap.readFromStream(stream);
}

bool UISeparatedElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(minTopLeft)
        && stream.writeInt32(minBottomRight) && CmString::writeStringToStreamer(bitmap, stream);
}

} // namespace Quillmark
