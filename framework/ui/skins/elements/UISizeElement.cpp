#include "ui/skins/elements/UISizeElement.h"

#include <new>

namespace Quillmark {

UIElement* UISizeElement::newInstance() const { return new (std::nothrow) UISizeElement; }

} // namespace Quillmark
