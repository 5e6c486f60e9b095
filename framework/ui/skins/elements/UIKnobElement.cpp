#include "ui/skins/elements/UIKnobElement.h"

#include <new>

namespace Quillmark {

UIElement* UIKnobElement::newInstance() const { return new (std::nothrow) UIKnobElement; }

} // namespace Quillmark
