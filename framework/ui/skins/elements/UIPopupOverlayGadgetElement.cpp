#include "ui/skins/elements/UIPopupOverlayGadgetElement.h"

#include <new>

namespace Quillmark {

bool UIPopupOverlayGadgetElement::isValid() const { return !templateName.isEmpty(); }

UIElement* UIPopupOverlayGadgetElement::newInstance() const { return new (std::nothrow) UIPopupOverlayGadgetElement; }

} // namespace Quillmark
