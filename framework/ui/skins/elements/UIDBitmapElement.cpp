#include "ui/skins/elements/UIDBitmapElement.h"

#include <new>

namespace Quillmark {

UIElement* UIDBitmapElement::newInstance() const { return new (std::nothrow) UIDBitmapElement; }

} // namespace Quillmark
