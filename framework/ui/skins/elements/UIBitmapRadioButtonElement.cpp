#include "ui/skins/elements/UIBitmapRadioButtonElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapRadioButtonElement::newInstance() const { return new (std::nothrow) UIBitmapRadioButtonElement; }

} // namespace Quillmark
