#include "ui/skins/elements/layout/UICustomViewElement.h"

#include <new>

namespace Quillmark {

void UICustomViewElement::readAttributes(const CmArray& list)
{
    UIViewElement::readAttributes(list);
    readSpacing(list, spacingOrigin, spacingSize, spacingText);
}

void UICustomViewElement::resolve()
{
    resolveSpacing(spacingText, spacingOrigin, spacingSize);
    UIViewElement::resolve();
}

UIElement* UICustomViewElement::newInstance() const { return new (std::nothrow) UICustomViewElement; }

} // namespace Quillmark
