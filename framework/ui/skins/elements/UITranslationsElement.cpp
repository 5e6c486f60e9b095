#include "ui/skins/elements/UITranslationsElement.h"

#include <new>

namespace Quillmark {

UIElement* UITranslationsElement::newInstance() const { return new (std::nothrow) UITranslationsElement; }

} // namespace Quillmark
