#include "ui/skins/elements/UIMultiPaneElement.h"

#include <new>

namespace Quillmark {

UIElement* UIMultiPaneElement::newInstance() const { return new (std::nothrow) UIMultiPaneElement; }

} // namespace Quillmark
