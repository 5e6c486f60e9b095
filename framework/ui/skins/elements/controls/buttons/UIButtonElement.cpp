#include "ui/skins/elements/controls/buttons/UIButtonElement.h"

#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIButtonElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    isDefault = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kDefaultButton) != 0;
}

void UIButtonElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    if (isDefault)
        SkinAttributes(list).setAttribute("style", "default");
}

} // namespace Quillmark
