#include "ui/skins/elements/UIMatrixElement.h"

#include <new>

namespace Quillmark {

UIElement* UIMatrixElement::newInstance() const { return new (std::nothrow) UIMatrixElement; }

} // namespace Quillmark
