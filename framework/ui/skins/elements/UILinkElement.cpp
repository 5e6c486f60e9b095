#include "ui/skins/elements/UILinkElement.h"

#include <new>

namespace Quillmark {

bool UILinkElement::isValid() const { return !href.isEmpty() || !m_name.isEmpty(); }

UIElement* UILinkElement::newInstance() const { return new (std::nothrow) UILinkElement; }

} // namespace Quillmark
