#include "ui/skins/elements/UIDragPadElement.h"

#include <new>

namespace Quillmark {

bool UIDragPadElement::isValid() const { return !source.isEmpty() || !target.isEmpty(); }

UIElement* UIDragPadElement::newInstance() const { return new (std::nothrow) UIDragPadElement; }

} // namespace Quillmark
