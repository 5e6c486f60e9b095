#include "ui/skins/elements/UIImageElement.h"

#include <new>

namespace Quillmark {

bool UIImageElement::isValid() const { return !bitmap.isEmpty() || !collection.isEmpty(); }

UIElement* UIImageElement::newInstance() const { return new (std::nothrow) UIImageElement; }

} // namespace Quillmark
