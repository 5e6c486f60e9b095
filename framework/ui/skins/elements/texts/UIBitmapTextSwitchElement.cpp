#include "ui/skins/elements/texts/UIBitmapTextSwitchElement.h"

#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void UIBitmapTextSwitchElement::readAttributes(const XmlTagAttributes& list)
{
    UISwitchElement::readAttributes(list);
    fontNames.assign(SkinAttributes::getAttribute(list, "fontNames"));
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "margin"), margin);
}

void UIBitmapTextSwitchElement::writeAttributes(CmArray& list) const
{
    UISwitchElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("fontNames", fontNames);
    attributes.setIntAttribute("margin", margin, false);
}

bool UIBitmapTextSwitchElement::isValid() const { return !fontNames.isEmpty(); }

} // namespace Quillmark
