#include "ui/skins/elements/lists/UITagListElement.h"

#include <new>

namespace Quillmark {

UIElement* UITagListElement::newInstance() const { return new (std::nothrow) UITagListElement; }

} // namespace Quillmark
