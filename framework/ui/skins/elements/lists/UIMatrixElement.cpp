#include "ui/skins/elements/lists/UIMatrixElement.h"

#include <new>

namespace Quillmark {

UIElement* UIMatrixElement::newInstance() const { return new (std::nothrow) UIMatrixElement; }

} // namespace Quillmark
