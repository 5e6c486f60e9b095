#include "ui/skins/elements/UIExtensibleElement.h"

#include <new>

namespace Quillmark {

bool UIExtensibleElement::isValid() const { return !base.isEmpty() && !extension.isEmpty() && style != 0; }

UIElement* UIExtensibleElement::newInstance() const { return new (std::nothrow) UIExtensibleElement; }

} // namespace Quillmark
