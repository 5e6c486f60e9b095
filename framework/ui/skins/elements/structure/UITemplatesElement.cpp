/*
 * Allocates a further element of this kind, giving null when memory runs out.
 */
#include "ui/skins/elements/structure/UITemplatesElement.h"

#include <new>

namespace Quillmark {

UIElement* UITemplatesElement::newInstance() const { return new (std::nothrow) UITemplatesElement; }

} // namespace Quillmark
