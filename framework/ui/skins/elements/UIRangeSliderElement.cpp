#include "ui/skins/elements/UIRangeSliderElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRangeSliderElement::newInstance() const { return new (std::nothrow) UIRangeSliderElement; }

} // namespace Quillmark
