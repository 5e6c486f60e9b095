#include "ui/skins/elements/UISectionElement.h"

#include <new>

namespace Quillmark {

bool UISectionElement::isValid() const { return UIBitmapElement::isValid() && !part.isEmpty(); }

UIElement* UISectionElement::newInstance() const { return new (std::nothrow) UISectionElement; }

} // namespace Quillmark
