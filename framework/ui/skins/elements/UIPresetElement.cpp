#include "ui/skins/elements/UIPresetElement.h"

#include <new>

namespace Quillmark {

UIElement* UIPresetElement::newInstance() const { return new (std::nothrow) UIPresetElement; }

} // namespace Quillmark
