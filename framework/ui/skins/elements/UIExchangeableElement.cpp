#include "ui/skins/elements/UIExchangeableElement.h"

#include <new>

namespace Quillmark {

UIElement* UIExchangeableElement::newInstance() const { return new (std::nothrow) UIExchangeableElement; }

} // namespace Quillmark
