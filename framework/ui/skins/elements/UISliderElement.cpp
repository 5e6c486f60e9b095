#include "ui/skins/elements/UISliderElement.h"

#include <new>

namespace Quillmark {

UIElement* UISliderElement::newInstance() const { return new (std::nothrow) UISliderElement; }

} // namespace Quillmark
