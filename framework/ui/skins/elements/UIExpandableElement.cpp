#include "ui/skins/elements/UIExpandableElement.h"

#include <new>

namespace Quillmark {

UIElement* UIExpandableElement::newInstance() const { return new (std::nothrow) UIExpandableElement; }

} // namespace Quillmark
