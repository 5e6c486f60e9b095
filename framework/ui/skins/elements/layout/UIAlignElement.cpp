#include "ui/skins/elements/layout/UIAlignElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIAlignElement::kStyles[] = {
    { "hcenter", 0x1 },
    { "vcenter", 0x2 },
    { "right", 0x4 },
    { "bottom", 0x8 },
    { "hcenterLimitLeft", 0x10 },
    { "hcenterLimitRight", 0x20 },
    { "vcenterLimitTop", 0x40 },
    { "vcenterLimitBottom", 0x80 },
    { "hideclipped", 0x100 },
    { "hadjust", 0x200 },
    { "vadjust", 0x400 },
    { "resizeToChild", 0x800 },
    { nullptr, 0 },
};

void UIAlignElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    group.assign(SkinAttributes::getAttribute(list, "group"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    if (style == 0)
        style = kCentered;
}

void UIAlignElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("group", group);
    attributes.setStyleAttribute("style", style, kStyles);
}

bool UIAlignElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && group.readFromStream(stream) && stream.readInt32u(style);
}

bool UIAlignElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(group, stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
