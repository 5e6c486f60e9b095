#include "ui/skins/elements/UICursorElement.h"

#include <new>

namespace Quillmark {

UIElement* UICursorElement::newInstance() const { return new (std::nothrow) UICursorElement; }

} // namespace Quillmark
