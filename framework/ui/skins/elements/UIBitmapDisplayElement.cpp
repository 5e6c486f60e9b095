#include "ui/skins/elements/UIBitmapDisplayElement.h"

#include <new>

namespace Quillmark {

bool UIBitmapDisplayElement::isValid() const { return !bitmap.isEmpty(); }

UIElement* UIBitmapDisplayElement::newInstance() const { return new (std::nothrow) UIBitmapDisplayElement; }

} // namespace Quillmark
