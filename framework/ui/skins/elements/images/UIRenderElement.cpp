#include "ui/skins/elements/images/UIRenderElement.h"

#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void UIRenderElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    templateName.assign(SkinAttributes::getAttribute(list, "template"));
    scale = SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "scale"), 100);
    alpha = static_cast<uint16>(SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "alpha"), 255));
    // Only four plain numbers: the clip stays as it was otherwise.
    SkinSyntax::parseSize(SkinAttributes::getAttribute(list, "clip"), clipOrigin, clipSize.x, clipSize.y);
}

void UIRenderElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("template", templateName);
    attributes.setIntAttribute("scale", scale, false);
    attributes.setIntAttribute("alpha", alpha, false);
    attributes.setPositionAttribute("clip", clipOrigin, clipSize.x, clipSize.y);
}

bool UIRenderElement::isValid() const { return !templateName.isEmpty(); }

} // namespace Quillmark
