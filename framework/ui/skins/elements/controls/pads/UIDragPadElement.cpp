#include "ui/skins/elements/controls/pads/UIDragPadElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIDragPadElement::kStyles[] = {
    { "ignore-touching", 0x1 },
    { "filled", 0x4 },
    { "framed", 0x2 },
    { "allow-copy", 0x8 },
    { nullptr, 0 },
};

void UIDragPadElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    source.assign(SkinAttributes::getAttribute(list, "source"));
    target.assign(SkinAttributes::getAttribute(list, "target"));
    color.assign(SkinAttributes::getAttribute(list, "color"));
    // Only four plain numbers: the margins stay as they were otherwise.
    SkinSyntax::parseRect(SkinAttributes::getAttribute(list, "margins"), margins);
}

void UIDragPadElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("source", source);
    attributes.setAttribute("target", target);
    attributes.setAttribute("color", color);
    attributes.setRectAttribute("margins", margins);
}

bool UIDragPadElement::isValid() const { return !source.isEmpty() || !target.isEmpty(); }

} // namespace Quillmark
