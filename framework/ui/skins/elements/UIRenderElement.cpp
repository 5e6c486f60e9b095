#include "ui/skins/elements/UIRenderElement.h"

#include <new>

namespace Quillmark {

bool UIRenderElement::isValid() const { return !templateName.isEmpty(); }

UIElement* UIRenderElement::newInstance() const { return new (std::nothrow) UIRenderElement; }

} // namespace Quillmark
