#include "ui/skins/elements/layout/UICustomViewElement.h"

namespace Quillmark {

void UICustomViewElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    readSpacing(list, spacingOrigin, spacingSize, spacingText);
}

void UICustomViewElement::resolve()
{
    resolveSpacing(spacingText, spacingOrigin, spacingSize);
    UIViewElement::resolve();
}

} // namespace Quillmark
