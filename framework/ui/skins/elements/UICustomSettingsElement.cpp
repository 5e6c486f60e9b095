#include "ui/skins/elements/UICustomSettingsElement.h"

#include <new>

namespace Quillmark {

UIElement* UICustomSettingsElement::newInstance() const { return new (std::nothrow) UICustomSettingsElement; }

} // namespace Quillmark
