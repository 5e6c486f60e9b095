#include "ui/skins/elements/UIAnimationElement.h"

#include <new>

namespace Quillmark {

UIElement* UIAnimationElement::newInstance() const { return new (std::nothrow) UIAnimationElement; }

} // namespace Quillmark
