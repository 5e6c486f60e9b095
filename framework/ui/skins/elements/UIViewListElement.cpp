#include "ui/skins/elements/UIViewListElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIViewListElement::readAttributes(const CmArray& list)
{
    UIViewElement::readAttributes(list);
    keepAttributes(list);
}

UIElement* UIViewListElement::newInstance() const { return new (std::nothrow) UIViewListElement; }

} // namespace Quillmark
