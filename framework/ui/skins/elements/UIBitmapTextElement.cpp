#include "ui/skins/elements/UIBitmapTextElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapTextElement::newInstance() const { return new (std::nothrow) UIBitmapTextElement; }

} // namespace Quillmark
