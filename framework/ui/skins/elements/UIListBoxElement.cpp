#include "ui/skins/elements/UIListBoxElement.h"

#include <new>

namespace Quillmark {

UIElement* UIListBoxElement::newInstance() const { return new (std::nothrow) UIListBoxElement; }

} // namespace Quillmark
