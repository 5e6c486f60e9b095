#include "ui/skins/elements/UIOptMenuElement.h"

#include <new>

namespace Quillmark {

UIElement* UIOptMenuElement::newInstance() const { return new (std::nothrow) UIOptMenuElement; }

} // namespace Quillmark
