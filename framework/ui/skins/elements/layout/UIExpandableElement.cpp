#include "ui/skins/elements/layout/UIExpandableElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIExpandableElement::kStyles[] = {
    { "vertical", 0x1 },
    { "static-expand", 0x4 },
    { "title-expand", 0x8 },
    { "start-expand", 0x2 },
    { "overlap", 0x10 },
    { "animationDeny", 0x20 },
    { "always-open", 0x80 },
    { "no-showrect", 0x100 },
    { nullptr, 0 },
};

void UIExpandableElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    base.assign(SkinAttributes::getAttribute(list, "base"));
    expandTemplate.assign(SkinAttributes::getAttribute(list, "expandtemplate"));
    sizer.assign(SkinAttributes::getAttribute(list, "sizer"));
    id.assign(SkinAttributes::getAttribute(list, "id"));
}

void UIExpandableElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("base", base);
    attributes.setAttribute("expandtemplate", expandTemplate);
    attributes.setAttribute("sizer", sizer);
    attributes.setAttribute("id", id);
}

bool UIExpandableElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && expandTemplate.readFromStream(stream)
        && id.readFromStream(stream);
}

bool UIExpandableElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style)
        && CmString::writeStringToStreamer(expandTemplate, stream) && CmString::writeStringToStreamer(id, stream);
}

} // namespace Quillmark
