#include "ui/skins/elements/images/UIBitmapDisplayElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIBitmapDisplayElement::kStyles[] = {
    { "inactive-dimmed", 0x1 },
    { "inactive-nodraw", 0x2 },
    { "horizontal", 0x4 },
    { "blink", 0x8 },
    { nullptr, 0 },
};

void UIBitmapDisplayElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    icon.assign(SkinAttributes::getAttribute(list, "icon"));
    icon2.assign(SkinAttributes::getAttribute(list, "icon2"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    SkinSyntax::parsePoint(SkinAttributes::getAttribute(list, "offset"), offset);
}

void UIBitmapDisplayElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("icon", icon);
    attributes.setAttribute("icon2", icon2);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setPointAttribute("offset", offset);
}

bool UIBitmapDisplayElement::isValid() const { return !bitmap.isEmpty(); }

bool UIBitmapDisplayElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && bitmap.readFromStream(stream) && stream.readInt32u(style)
        && icon.readFromStream(stream) && icon2.readFromStream(stream);
}

bool UIBitmapDisplayElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(bitmap, stream)
        && stream.writeInt32u(style) && CmString::writeStringToStreamer(icon, stream)
        && CmString::writeStringToStreamer(icon2, stream);
}

} // namespace Quillmark
