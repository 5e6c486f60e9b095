/*
 * Keeps the "condition" attribute in the element's own name: a missing attribute clears the name,
 * and writing takes the text from there.
 */
#include "ui/skins/elements/structure/UISetElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UISetElement::readAttributes(const XmlTagAttributes& list)
{
    const char8* condition = SkinAttributes::getAttribute(list, "condition");
    editName().assign(condition ? condition : "");
}

void UISetElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("condition", getName()); }

} // namespace Quillmark
