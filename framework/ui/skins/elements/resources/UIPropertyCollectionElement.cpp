/*
 * Creates an empty property collection element, or gives null without memory.
 */
#include "ui/skins/elements/resources/UIPropertyCollectionElement.h"

#include <new>

namespace Quillmark {

UIElement* UIPropertyCollectionElement::newInstance() const { return new (std::nothrow) UIPropertyCollectionElement; }

} // namespace Quillmark
