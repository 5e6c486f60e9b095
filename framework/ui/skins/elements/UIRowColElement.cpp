#include "ui/skins/elements/UIRowColElement.h"

#include <new>

namespace Quillmark {

void UIRowColElement::resolve()
{
    resolveSpacing(spacingText, spacingOrigin, spacingSize);
    UIViewElement::resolve();
}

UIElement* UIRowColElement::newInstance() const { return new (std::nothrow) UIRowColElement; }

} // namespace Quillmark
