#include "ui/skins/elements/UIColumnElement.h"

#include <new>

namespace Quillmark {

UIElement* UIColumnElement::newInstance() const { return new (std::nothrow) UIColumnElement; }

} // namespace Quillmark
