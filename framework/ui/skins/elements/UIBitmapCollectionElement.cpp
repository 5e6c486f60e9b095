#include "ui/skins/elements/UIBitmapCollectionElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapCollectionElement::newInstance() const { return new (std::nothrow) UIBitmapCollectionElement; }

} // namespace Quillmark
