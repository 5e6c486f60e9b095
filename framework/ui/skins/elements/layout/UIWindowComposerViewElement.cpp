#include "ui/skins/elements/layout/UIWindowComposerViewElement.h"

#include <new>

namespace Quillmark {

UIElement* UIWindowComposerViewElement::newInstance() const { return new (std::nothrow) UIWindowComposerViewElement; }

} // namespace Quillmark
