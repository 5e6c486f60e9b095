#include "ui/skins/elements/UIWindowComposerElement.h"

#include <new>

namespace Quillmark {

UIElement* UIWindowComposerElement::newInstance() const { return new (std::nothrow) UIWindowComposerElement; }

} // namespace Quillmark
