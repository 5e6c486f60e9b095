#include "ui/skins/elements/UITemplatesElement.h"

#include <new>

namespace Quillmark {

UIElement* UITemplatesElement::newInstance() const { return new (std::nothrow) UITemplatesElement; }

} // namespace Quillmark
