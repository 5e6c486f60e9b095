#include "ui/skins/elements/UIViewListElement.h"

#include <new>

namespace Quillmark {

UIElement* UIViewListElement::newInstance() const { return new (std::nothrow) UIViewListElement; }

} // namespace Quillmark
