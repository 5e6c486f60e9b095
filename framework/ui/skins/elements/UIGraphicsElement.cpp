#include "ui/skins/elements/UIGraphicsElement.h"

#include <new>

namespace Quillmark {

bool UIGraphicsElement::isValid() const { return !script.isEmpty(); }

UIElement* UIGraphicsElement::newInstance() const { return new (std::nothrow) UIGraphicsElement; }

} // namespace Quillmark
