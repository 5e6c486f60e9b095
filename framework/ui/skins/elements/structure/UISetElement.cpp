#include "ui/skins/elements/structure/UISetElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UISetElement::readAttributes(const CmArray& list)
{
    const char8* condition = SkinAttributes::getAttribute(list, "condition");
    editName().assign(condition ? condition : "");
}

void UISetElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("condition", getName()); }

UIElement* UISetElement::newInstance() const { return new (std::nothrow) UISetElement; }

} // namespace Quillmark
