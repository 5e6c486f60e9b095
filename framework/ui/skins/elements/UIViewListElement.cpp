#include "ui/skins/elements/UIViewListElement.h"

#include <new>

namespace Quillmark {

void UIViewListElement::readAttributes(const CmArray& list)
{
    UIViewElement::readAttributes(list);
    keepAttributes(list);
}

void UIViewListElement::writeAttributes(CmArray& list) const
{
    writeKeptAttributes(list);
    UIViewElement::writeAttributes(list);
}

UIElement* UIViewListElement::newInstance() const { return new (std::nothrow) UIViewListElement; }

} // namespace Quillmark
