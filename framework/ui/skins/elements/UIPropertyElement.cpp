#include "ui/skins/elements/UIPropertyElement.h"

#include <new>

namespace Quillmark {

UIElement* UIPropertyElement::newInstance() const { return new (std::nothrow) UIPropertyElement; }

} // namespace Quillmark
