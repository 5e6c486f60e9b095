#include "ui/skins/elements/UIHelpButtonElement.h"

#include <new>

namespace Quillmark {

UIElement* UIHelpButtonElement::newInstance() const { return new (std::nothrow) UIHelpButtonElement; }

} // namespace Quillmark
