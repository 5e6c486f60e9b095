#include "ui/skins/elements/UILabelElement.h"

#include <new>

namespace Quillmark {

UIElement* UILabelElement::newInstance() const { return new (std::nothrow) UILabelElement; }

} // namespace Quillmark
