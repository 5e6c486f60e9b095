#include "ui/skins/elements/UIScriptElement.h"

#include <new>

namespace Quillmark {

void UIScriptElement::setText(const char8* text)
{
    this->text.assign(text ? text : "");
    compiled = nullptr;
}

UIElement* UIScriptElement::newInstance() const { return new (std::nothrow) UIScriptElement; }

} // namespace Quillmark
