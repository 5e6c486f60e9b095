#include "ui/skins/elements/document/UIIncludeElement.h"

#include "base/core/string/CodePage.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIIncludeElement::readAttributes(const XmlTagAttributes& list)
{
    const char8* file = SkinAttributes::getAttribute(list, "file");
    String path(file ? file : "");
    path.toWideString(kCodePageUtf8);
    path.replaceChars(u"/", u'\\');
    editName() = path;
    const char8* text = SkinAttributes::getAttribute(list, "condition");
    condition.assign(text ? text : "");
}

void UIIncludeElement::writeAttributes(CmArray& list) const
{
    SkinAttributes attributes(list);
    attributes.setAttribute("file", getName());
    attributes.setAttribute("condition", condition);
}

} // namespace Quillmark
