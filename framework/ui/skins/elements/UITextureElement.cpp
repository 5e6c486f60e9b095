#include "ui/skins/elements/UITextureElement.h"

#include <new>

namespace Quillmark {

bool UITextureElement::isValid() const { return !bitmap.isEmpty(); }

UIElement* UITextureElement::newInstance() const { return new (std::nothrow) UITextureElement; }

} // namespace Quillmark
