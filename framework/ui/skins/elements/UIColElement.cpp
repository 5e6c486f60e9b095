#include "ui/skins/elements/UIColElement.h"

#include <new>

namespace Quillmark {

UIElement* UIColElement::newInstance() const { return new (std::nothrow) UIColElement; }

} // namespace Quillmark
