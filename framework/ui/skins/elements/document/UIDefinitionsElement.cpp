#include "ui/skins/elements/document/UIDefinitionsElement.h"

#include <new>

namespace Quillmark {

UIElement* UIDefinitionsElement::newInstance() const { return new (std::nothrow) UIDefinitionsElement; }

} // namespace Quillmark
