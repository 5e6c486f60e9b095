#include "ui/skins/elements/UISizeHandleElement.h"

#include <new>

namespace Quillmark {

UIElement* UISizeHandleElement::newInstance() const { return new (std::nothrow) UISizeHandleElement; }

} // namespace Quillmark
