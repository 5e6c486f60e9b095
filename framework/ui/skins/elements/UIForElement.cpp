#include "ui/skins/elements/UIForElement.h"

#include <new>

namespace Quillmark {

UIElement* UIForElement::newInstance() const { return new (std::nothrow) UIForElement; }

} // namespace Quillmark
