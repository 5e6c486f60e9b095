#include "ui/skins/elements/controls/values/UIRangeSliderElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIRangeSliderElement::kRangeStyles[] = {
    { "vertical", 0x1 },
    { "horizontal", 0x2 },
    { "no-reverse", 0x4 },
    { "jump", 0x8 },
    { "relative", 0x10 },
    { "respectwidth", 0x40 },
    { "respectheight", 0x20 },
    { nullptr, 0 },
};

void UIRangeSliderElement::readAttributes(const XmlTagAttributes& list)
{
    UISliderElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kRangeStyles);
    name2.assign(SkinAttributes::getAttribute(list, "name2"));
    handle2.assign(SkinAttributes::getAttribute(list, "handle2"));
}

void UIRangeSliderElement::writeAttributes(CmArray& list) const
{
    UISliderElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.appendStyleAttribute("style", style, kRangeStyles);
    attributes.setAttribute("name2", name2);
    attributes.setAttribute("handle2", handle2);
}

} // namespace Quillmark
