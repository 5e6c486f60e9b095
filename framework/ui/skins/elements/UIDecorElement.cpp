#include "ui/skins/elements/UIDecorElement.h"

#include <new>

namespace Quillmark {

UIElement* UIDecorElement::newInstance() const { return new (std::nothrow) UIDecorElement; }

} // namespace Quillmark
