#include "ui/skins/elements/lists/UIColumnsElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIColumnsElement::kStyles[] = {
    { "move", 0x1 },
    { "size", 0x2 },
    { "translate", 0x4 },
    { "sort", 0x8 },
    { "hideable", 0x10 },
    { nullptr, 0 },
};

void UIColumnsElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    const char8* text = SkinAttributes::getAttribute(list, "autosave");
    autosave.assign(text ? text : "");
}

void UIColumnsElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    if (!autosave.isEmpty())
        attributes.setAttribute("autosave", autosave);
}

} // namespace Quillmark
