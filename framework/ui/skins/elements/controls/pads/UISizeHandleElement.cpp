#include "ui/skins/elements/controls/pads/UISizeHandleElement.h"

#include <new>

namespace Quillmark {

UIElement* UISizeHandleElement::newInstance() const { return new (std::nothrow) UISizeHandleElement; }

} // namespace Quillmark
