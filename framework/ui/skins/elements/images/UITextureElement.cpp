#include "ui/skins/elements/images/UITextureElement.h"

#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UITextureElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    align = SkinSyntax::parseTextureAlign(SkinAttributes::getAttribute(list, "align"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kTextureStyle);
    alpha = static_cast<uint16>(SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "alpha"), 255));
}

void UITextureElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setChoiceAttribute("align", align, SkinWordTables::kTextureAlign);
    attributes.setStyleAttribute("style", style, SkinWordTables::kTextureStyle);
    attributes.setIntAttribute("alpha", alpha, false);
}

bool UITextureElement::isValid() const { return !bitmap.isEmpty(); }

} // namespace Quillmark
