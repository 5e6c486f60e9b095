#include "ui/skins/elements/UIFilmStripElement.h"

#include <new>

namespace Quillmark {

bool UIFilmStripElement::isValid() const { return UIBitmapElement::isValid() && frameCount > 0; }

UIElement* UIFilmStripElement::newInstance() const { return new (std::nothrow) UIFilmStripElement; }

} // namespace Quillmark
