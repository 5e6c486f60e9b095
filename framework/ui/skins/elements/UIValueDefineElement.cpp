#include "ui/skins/elements/UIValueDefineElement.h"

#include <new>

namespace Quillmark {

UIElement* UIValueDefineElement::newInstance() const { return new (std::nothrow) UIValueDefineElement; }

} // namespace Quillmark
