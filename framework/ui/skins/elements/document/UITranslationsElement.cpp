#include "ui/skins/elements/document/UITranslationsElement.h"

#include <new>

namespace Quillmark {

UIElement* UITranslationsElement::newInstance() const { return new (std::nothrow) UITranslationsElement; }

} // namespace Quillmark
