#include "ui/skins/elements/UIAlignElement.h"

#include <new>

namespace Quillmark {

UIElement* UIAlignElement::newInstance() const { return new (std::nothrow) UIAlignElement; }

} // namespace Quillmark
