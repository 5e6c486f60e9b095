#include "ui/skins/elements/UITextViewElement.h"

#include <new>

namespace Quillmark {

UIElement* UITextViewElement::newInstance() const { return new (std::nothrow) UITextViewElement; }

} // namespace Quillmark
