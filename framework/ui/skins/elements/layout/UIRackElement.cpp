#include "ui/skins/elements/layout/UIRackElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRackElement::newInstance() const { return new (std::nothrow) UIRackElement; }

} // namespace Quillmark
