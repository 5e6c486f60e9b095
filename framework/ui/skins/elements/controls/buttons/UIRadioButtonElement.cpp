#include "ui/skins/elements/controls/buttons/UIRadioButtonElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRadioButtonElement::newInstance() const { return new (std::nothrow) UIRadioButtonElement; }

} // namespace Quillmark
