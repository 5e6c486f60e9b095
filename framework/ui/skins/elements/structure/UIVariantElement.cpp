/*
 * Keeps the "condition" attribute in the element's own name, so a missing attribute leaves the
 * name empty and writing takes the text from there.
 */
#include "ui/skins/elements/structure/UIVariantElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIVariantElement::readAttributes(const XmlTagAttributes& list)
{
    const char8* condition = SkinAttributes::getAttribute(list, "condition");
    editName().assign(condition ? condition : "");
}

void UIVariantElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("condition", getName()); }

} // namespace Quillmark
