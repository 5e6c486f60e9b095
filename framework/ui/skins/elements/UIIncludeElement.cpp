#include "ui/skins/elements/UIIncludeElement.h"

#include <new>

namespace Quillmark {

UIElement* UIIncludeElement::newInstance() const { return new (std::nothrow) UIIncludeElement; }

} // namespace Quillmark
