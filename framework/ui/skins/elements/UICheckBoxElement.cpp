#include "ui/skins/elements/UICheckBoxElement.h"

#include <new>

namespace Quillmark {

UIElement* UICheckBoxElement::newInstance() const { return new (std::nothrow) UICheckBoxElement; }

} // namespace Quillmark
