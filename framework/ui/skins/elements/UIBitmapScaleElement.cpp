#include "ui/skins/elements/UIBitmapScaleElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapScaleElement::newInstance() const { return new (std::nothrow) UIBitmapScaleElement; }

} // namespace Quillmark
