#include "ui/skins/elements/UIControlElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

bool UIControlElement::isValid() const
{
    const char8* controlClass = attributes ? SkinAttributes::getAttribute(*attributes, "class") : nullptr;
    return controlClass && *controlClass;
}

void UIControlElement::readAttributes(const CmArray& list)
{
    UIViewElement::readAttributes(list);
    keepAttributes(list);
}

UIElement* UIControlElement::newInstance() const { return new (std::nothrow) UIControlElement; }

} // namespace Quillmark
