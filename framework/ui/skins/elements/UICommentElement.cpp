#include "ui/skins/elements/UICommentElement.h"

#include <new>

namespace Quillmark {

void UICommentElement::appendText(const char8* text)
{
    if (text)
        m_name.append(text);
}

UIElement* UICommentElement::newInstance() const { return new (std::nothrow) UICommentElement; }

} // namespace Quillmark
