#include "ui/skins/elements/UIRadioGroupElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRadioGroupElement::newInstance() const { return new (std::nothrow) UIRadioGroupElement; }

} // namespace Quillmark
