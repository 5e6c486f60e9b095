#include "ui/skins/elements/UIDefineElement.h"

#include <new>

namespace Quillmark {

UIElement* UIDefineElement::newInstance() const { return new (std::nothrow) UIDefineElement; }

} // namespace Quillmark
