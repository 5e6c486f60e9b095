#include "ui/skins/elements/UIValueBoxElement.h"

#include <new>

namespace Quillmark {

UIElement* UIValueBoxElement::newInstance() const { return new (std::nothrow) UIValueBoxElement; }

} // namespace Quillmark
