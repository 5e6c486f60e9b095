#include "ui/skins/elements/UIButtonElement.h"

#include <new>

namespace Quillmark {

UIElement* UIButtonElement::newInstance() const { return new (std::nothrow) UIButtonElement; }

} // namespace Quillmark
