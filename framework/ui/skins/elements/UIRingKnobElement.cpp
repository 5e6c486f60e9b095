#include "ui/skins/elements/UIRingKnobElement.h"

#include <new>

namespace Quillmark {

UIElement* UIRingKnobElement::newInstance() const { return new (std::nothrow) UIRingKnobElement; }

} // namespace Quillmark
