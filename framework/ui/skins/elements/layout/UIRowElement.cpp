#include "ui/skins/elements/layout/UIRowElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRowElement::newInstance() const { return new (std::nothrow) UIRowElement; }

} // namespace Quillmark
