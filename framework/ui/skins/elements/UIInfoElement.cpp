#include "ui/skins/elements/UIInfoElement.h"

#include <new>

namespace Quillmark {

UIElement* UIInfoElement::newInstance() const { return new (std::nothrow) UIInfoElement; }

} // namespace Quillmark
