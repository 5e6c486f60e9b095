#include "ui/skins/elements/UIMutableElement.h"

#include <new>

namespace Quillmark {

UIElement* UIMutableElement::newInstance() const { return new (std::nothrow) UIMutableElement; }

} // namespace Quillmark
