#include "ui/skins/elements/UIControlElement.h"

#include <new>

namespace Quillmark {

bool UIControlElement::isValid() const
{
    const char8* controlClass = attributes ? findAttribute(*attributes, "class") : nullptr;
    return controlClass && *controlClass;
}

UIElement* UIControlElement::newInstance() const { return new (std::nothrow) UIControlElement; }

} // namespace Quillmark
