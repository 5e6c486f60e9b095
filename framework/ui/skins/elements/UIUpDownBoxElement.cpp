#include "ui/skins/elements/UIUpDownBoxElement.h"

#include <new>

namespace Quillmark {

UIElement* UIUpDownBoxElement::newInstance() const { return new (std::nothrow) UIUpDownBoxElement; }

} // namespace Quillmark
