#include "ui/skins/elements/UIScrollDisplayElement.h"

#include <new>

namespace Quillmark {

UIElement* UIScrollDisplayElement::newInstance() const { return new (std::nothrow) UIScrollDisplayElement; }

} // namespace Quillmark
