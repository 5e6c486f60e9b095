/*
 * Creates an empty controller element, or gives null without memory.
 */
#include "ui/skins/elements/structure/UIControllerElement.h"

#include <new>

namespace Quillmark {

UIElement* UIControllerElement::newInstance() const { return new (std::nothrow) UIControllerElement; }

} // namespace Quillmark
