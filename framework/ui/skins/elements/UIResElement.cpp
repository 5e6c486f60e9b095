#include "ui/skins/elements/UIResElement.h"

#include <new>

namespace Quillmark {

bool UIResElement::isValid() const { return !path.isEmpty(); }

UIElement* UIResElement::newInstance() const { return new (std::nothrow) UIResElement; }

} // namespace Quillmark
