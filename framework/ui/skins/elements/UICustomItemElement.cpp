#include "ui/skins/elements/UICustomItemElement.h"

#include <new>

namespace Quillmark {

UIElement* UICustomItemElement::newInstance() const { return new (std::nothrow) UICustomItemElement; }

} // namespace Quillmark
