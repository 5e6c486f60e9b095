#include "ui/skins/elements/UIFrameElement.h"

#include <new>

namespace Quillmark {

UIElement* UIFrameElement::newInstance() const { return new (std::nothrow) UIFrameElement; }

} // namespace Quillmark
