#include "ui/skins/elements/UIControllerElement.h"

#include <new>

namespace Quillmark {

UIElement* UIControllerElement::newInstance() const { return new (std::nothrow) UIControllerElement; }

} // namespace Quillmark
