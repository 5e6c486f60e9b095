#include "ui/skins/elements/UIAlternativeElement.h"

#include <new>

namespace Quillmark {

UIElement* UIAlternativeElement::newInstance() const { return new (std::nothrow) UIAlternativeElement; }

} // namespace Quillmark
