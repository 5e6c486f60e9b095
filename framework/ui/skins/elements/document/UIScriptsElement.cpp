#include "ui/skins/elements/document/UIScriptsElement.h"

#include <new>

namespace Quillmark {

UIElement* UIScriptsElement::newInstance() const { return new (std::nothrow) UIScriptsElement; }

} // namespace Quillmark
