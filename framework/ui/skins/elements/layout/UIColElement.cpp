#include "ui/skins/elements/layout/UIColElement.h"

#include <new>

namespace Quillmark {

UIElement* UIColElement::newInstance() const { return new (std::nothrow) UIColElement; }

} // namespace Quillmark
