#include "ui/skins/elements/UISeparatedElement.h"

#include <new>

namespace Quillmark {

UIElement* UISeparatedElement::newInstance() const { return new (std::nothrow) UISeparatedElement; }

} // namespace Quillmark
