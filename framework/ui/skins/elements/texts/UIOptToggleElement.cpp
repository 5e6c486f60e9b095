#include "ui/skins/elements/texts/UIOptToggleElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIOptToggleElement::kToggleStyles[] = {
    { "decrement", 0x80000 },
    { nullptr, 0 },
};

void UIOptToggleElement::readAttributes(const XmlTagAttributes& list)
{
    UITextElement::readAttributes(list);
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kToggleStyles);
}

void UIOptToggleElement::writeAttributes(CmArray& list) const
{
    UITextElement::writeAttributes(list);
    SkinAttributes(list).appendStyleAttribute("style", style, kToggleStyles);
}

} // namespace Quillmark
