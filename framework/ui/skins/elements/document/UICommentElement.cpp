#include "ui/skins/elements/document/UICommentElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UICommentElement::appendText(const char8* text)
{
    if (text)
        editName().append(text);
}

void UICommentElement::readAttributes(const XmlTagAttributes& list)
{
    const char8* comment = SkinAttributes::getAttribute(list, "comment");
    editName().assign(comment ? comment : "");
}

void UICommentElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("comment", getName()); }

} // namespace Quillmark
