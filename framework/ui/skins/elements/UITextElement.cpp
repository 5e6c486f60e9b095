#include "ui/skins/elements/UITextElement.h"

#include <new>

namespace Quillmark {

UIElement* UITextElement::newInstance() const { return new (std::nothrow) UITextElement; }

} // namespace Quillmark
