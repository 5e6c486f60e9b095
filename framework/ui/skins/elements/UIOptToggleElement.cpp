#include "ui/skins/elements/UIOptToggleElement.h"

#include <new>

namespace Quillmark {

UIElement* UIOptToggleElement::newInstance() const { return new (std::nothrow) UIOptToggleElement; }

} // namespace Quillmark
