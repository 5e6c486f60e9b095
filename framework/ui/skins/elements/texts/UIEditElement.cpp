#include "ui/skins/elements/texts/UIEditElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIEditElement::readAttributes(const XmlTagAttributes& list)
{
    UITextElement::readAttributes(list);
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kExtraTextStyle);
}

void UIEditElement::writeAttributes(CmArray& list) const
{
    UITextElement::writeAttributes(list);
    SkinAttributes(list).appendStyleAttribute("style", style, SkinWordTables::kExtraTextStyle);
}

} // namespace Quillmark
