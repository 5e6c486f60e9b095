#include "ui/skins/elements/UIProgressBarElement.h"

#include <new>

namespace Quillmark {

UIElement* UIProgressBarElement::newInstance() const { return new (std::nothrow) UIProgressBarElement; }

} // namespace Quillmark
