#include "ui/skins/elements/UIAnimationElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIAnimationElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    attributes = SkinAttributes::copyList(list);
}

UIElement* UIAnimationElement::newInstance() const { return new (std::nothrow) UIAnimationElement; }

} // namespace Quillmark
