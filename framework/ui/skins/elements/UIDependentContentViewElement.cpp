#include "ui/skins/elements/UIDependentContentViewElement.h"

#include <new>

namespace Quillmark {

bool UIDependentContentViewElement::isValid() const { return !templateName.isEmpty(); }

UIElement* UIDependentContentViewElement::newInstance() const { return new (std::nothrow) UIDependentContentViewElement; }

} // namespace Quillmark
