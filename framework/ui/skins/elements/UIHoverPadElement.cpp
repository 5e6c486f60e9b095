#include "ui/skins/elements/UIHoverPadElement.h"

#include <new>

namespace Quillmark {

UIElement* UIHoverPadElement::newInstance() const { return new (std::nothrow) UIHoverPadElement; }

} // namespace Quillmark
