#include "ui/skins/elements/controls/buttons/UIPopupOverlayGadgetElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIPopupOverlayGadgetElement::readAttributes(const XmlTagAttributes& list)
{
    UISwitchElement::readAttributes(list);
    // A missing attribute assigns null: the empty text.
    templateName.assign(SkinAttributes::getAttribute(list, "template"));
    maskColor.assign(SkinAttributes::getAttribute(list, "maskcolor"));
}

void UIPopupOverlayGadgetElement::writeAttributes(CmArray& list) const
{
    UISwitchElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("template", templateName);
    attributes.setAttribute("maskcolor", maskColor);
}

bool UIPopupOverlayGadgetElement::isValid() const { return !templateName.isEmpty(); }

} // namespace Quillmark
