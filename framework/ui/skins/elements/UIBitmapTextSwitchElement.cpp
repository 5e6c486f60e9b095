#include "ui/skins/elements/UIBitmapTextSwitchElement.h"

#include <new>

namespace Quillmark {

bool UIBitmapTextSwitchElement::isValid() const { return !fontNames.isEmpty(); }

UIElement* UIBitmapTextSwitchElement::newInstance() const { return new (std::nothrow) UIBitmapTextSwitchElement; }

} // namespace Quillmark
