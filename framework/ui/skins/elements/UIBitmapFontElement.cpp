#include "ui/skins/elements/UIBitmapFontElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapFontElement::newInstance() const { return new (std::nothrow) UIBitmapFontElement; }

} // namespace Quillmark
