#include "ui/skins/elements/images/UIProgressBarElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIProgressBarElement::kStyles[] = {
    { "border", 0x1 },
    { "nodigits", 0x2 },
    { "animated", 0x4 },
    { nullptr, 0 },
};

void UIProgressBarElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIProgressBarElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setStyleAttribute("style", style, kStyles);
}

} // namespace Quillmark
