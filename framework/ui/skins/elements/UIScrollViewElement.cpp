#include "ui/skins/elements/UIScrollViewElement.h"

#include <new>

namespace Quillmark {

UIElement* UIScrollViewElement::newInstance() const { return new (std::nothrow) UIScrollViewElement; }

} // namespace Quillmark
