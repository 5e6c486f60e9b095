#include "ui/skins/elements/document/UIHeaderElement.h"

#include <new>

namespace Quillmark {

UIElement* UIHeaderElement::newInstance() const { return new (std::nothrow) UIHeaderElement; }

} // namespace Quillmark
