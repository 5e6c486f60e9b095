#include "ui/skins/elements/UIControlElement.h"

#include <new>

namespace Quillmark {

bool UIControlElement::isValid() const { return attributes && findAttribute(*attributes, "class") && *findAttribute(*attributes, "class"); }

UIElement* UIControlElement::newInstance() const { return new (std::nothrow) UIControlElement; }

} // namespace Quillmark
