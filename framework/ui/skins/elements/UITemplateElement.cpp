#include "ui/skins/elements/UITemplateElement.h"

#include <new>

namespace Quillmark {

void UITemplateElement::resolve()
{
    UIViewElement::resolve();
    if (!sizeLimitText.isEmpty()) {
        Rect result;
        if (evaluateSize(sizeLimitText.narrowText(), result, 0))
            sizeLimit = Rect(result.left, result.top, span(result.left, result.right), span(result.top, result.bottom));
        else
            sizeLimitText.assign("");
    }
    if (sizeLimit.left == -1)
        sizeLimit.left = width;
    if (sizeLimit.top == -1)
        sizeLimit.top = height;
}

UIElement* UITemplateElement::newInstance() const { return new (std::nothrow) UITemplateElement; }

} // namespace Quillmark
