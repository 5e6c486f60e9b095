#include "ui/skins/elements/controls/generic/UIKeyCommandMemoElement.h"

#include <new>

namespace Quillmark {

bool UIKeyCommandMemoElement::isValid() const { return true; }

UIElement* UIKeyCommandMemoElement::newInstance() const { return new (std::nothrow) UIKeyCommandMemoElement; }

} // namespace Quillmark
