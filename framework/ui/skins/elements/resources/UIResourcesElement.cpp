/*
 * Creates an empty resources element, or gives null without memory.
 */
#include "ui/skins/elements/resources/UIResourcesElement.h"

#include <new>

namespace Quillmark {

UIElement* UIResourcesElement::newInstance() const { return new (std::nothrow) UIResourcesElement; }

} // namespace Quillmark
