#include "ui/skins/elements/UITextEditorElement.h"

#include <new>

namespace Quillmark {

UIElement* UITextEditorElement::newInstance() const { return new (std::nothrow) UITextEditorElement; }

} // namespace Quillmark
