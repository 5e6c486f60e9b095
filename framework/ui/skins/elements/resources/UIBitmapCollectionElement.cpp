#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"

#include <new>

namespace Quillmark {

UIElement* UIBitmapCollectionElement::newInstance() const { return new (std::nothrow) UIBitmapCollectionElement; }

} // namespace Quillmark
