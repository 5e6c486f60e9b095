#include "ui/skins/elements/UISetElement.h"

#include <new>

namespace Quillmark {

UIElement* UISetElement::newInstance() const { return new (std::nothrow) UISetElement; }

} // namespace Quillmark
