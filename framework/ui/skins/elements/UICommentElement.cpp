#include "ui/skins/elements/UICommentElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UICommentElement::appendText(const char8* text)
{
    if (text)
        m_name.append(text);
}

void UICommentElement::readAttributes(const CmArray& list)
{
    const char8* comment = SkinAttributes::getAttribute(list, "comment");
    m_name.assign(comment ? comment : "");
}

void UICommentElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("comment", m_name); }

UIElement* UICommentElement::newInstance() const { return new (std::nothrow) UICommentElement; }

} // namespace Quillmark
