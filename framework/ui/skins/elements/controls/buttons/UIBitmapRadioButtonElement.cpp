#include "ui/skins/elements/controls/buttons/UIBitmapRadioButtonElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapRadioButtonElement::newInstance() const { return new (std::nothrow) UIBitmapRadioButtonElement; }

} // namespace Quillmark
