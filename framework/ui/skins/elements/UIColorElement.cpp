#include "ui/skins/elements/UIColorElement.h"

#include <new>

namespace Quillmark {

UIElement* UIColorElement::newInstance() const { return new (std::nothrow) UIColorElement; }

} // namespace Quillmark
