#include "ui/skins/elements/UIEditElement.h"

#include <new>

namespace Quillmark {

UIElement* UIEditElement::newInstance() const { return new (std::nothrow) UIEditElement; }

} // namespace Quillmark
