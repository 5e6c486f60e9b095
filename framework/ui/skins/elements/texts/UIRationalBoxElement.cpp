#include "ui/skins/elements/texts/UIRationalBoxElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRationalBoxElement::newInstance() const { return new (std::nothrow) UIRationalBoxElement; }

} // namespace Quillmark
