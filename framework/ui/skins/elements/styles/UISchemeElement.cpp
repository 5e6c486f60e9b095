#include "ui/skins/elements/styles/UISchemeElement.h"

#include <new>

namespace Quillmark {

UIElement* UISchemeElement::newInstance() const { return new (std::nothrow) UISchemeElement; }

} // namespace Quillmark
