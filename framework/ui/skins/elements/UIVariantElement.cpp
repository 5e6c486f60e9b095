#include "ui/skins/elements/UIVariantElement.h"

#include <new>

namespace Quillmark {

UIElement* UIVariantElement::newInstance() const { return new (std::nothrow) UIVariantElement; }

} // namespace Quillmark
