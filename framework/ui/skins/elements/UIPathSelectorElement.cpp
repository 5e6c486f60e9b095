#include "ui/skins/elements/UIPathSelectorElement.h"

#include <new>

namespace Quillmark {

UIElement* UIPathSelectorElement::newInstance() const { return new (std::nothrow) UIPathSelectorElement; }

} // namespace Quillmark
