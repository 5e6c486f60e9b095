/*
 * Reads and writes the attributes of a value box element: the base edit element handles its own
 * first, then the "style" words are matched against the value box table.
 */
#include "ui/skins/elements/texts/UIValueBoxElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIValueBoxElement::readAttributes(const XmlTagAttributes& list)
{
    UIEditElement::readAttributes(list);
    // Or-ing keeps the flags that the base call has put in style.
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kValueBoxStyle);
}

void UIValueBoxElement::writeAttributes(CmArray& list) const
{
    UIEditElement::writeAttributes(list);
    SkinAttributes(list).appendStyleAttribute("style", style, SkinWordTables::kValueBoxStyle);
}

} // namespace Quillmark
