/*
 * Adds a template list and style flags to the common view attributes, which the base class reads
 * and writes first.
 */
#include "ui/skins/elements/structure/UIExchangeableElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// These bits belong to this class alone: "requestParentResize" is 0x8 here but 0x4 in
// UIAlternativeElement, so a style must be read and written with its own table.
const SkinWord UIExchangeableElement::kStyles[] = {
    { "resizeToChild", 0x1 },
    { "resizeParents", 0x2 },
    { "notifyParentsOnResize", 0x4 },
    { "requestParentResize", 0x8 },
    { "alwaysActive", 0x10 },
    { "animated", 0x20 },
    { nullptr, 0 },
};

void UIExchangeableElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    templateList.assign(SkinAttributes::getAttribute(list, "templatelist"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIExchangeableElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("templatelist", templateList);
    attributes.setStyleAttribute("style", style, kStyles);
}

} // namespace Quillmark
