#include "ui/skins/elements/UIColumnsElement.h"

#include <new>

namespace Quillmark {

UIElement* UIColumnsElement::newInstance() const { return new (std::nothrow) UIColumnsElement; }

} // namespace Quillmark
