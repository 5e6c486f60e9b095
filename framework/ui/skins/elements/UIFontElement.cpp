#include "ui/skins/elements/UIFontElement.h"

#include <new>

namespace Quillmark {

bool UIFontElement::isValid() const { return !face.isEmpty() || !m_name.isEmpty(); }

UIElement* UIFontElement::newInstance() const { return new (std::nothrow) UIFontElement; }

} // namespace Quillmark
