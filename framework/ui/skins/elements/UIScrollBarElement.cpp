#include "ui/skins/elements/UIScrollBarElement.h"

#include <new>

namespace Quillmark {

UIElement* UIScrollBarElement::newInstance() const { return new (std::nothrow) UIScrollBarElement; }

} // namespace Quillmark
