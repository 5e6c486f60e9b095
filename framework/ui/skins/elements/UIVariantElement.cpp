#include "ui/skins/elements/UIVariantElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIVariantElement::readAttributes(const CmArray& list)
{
    const char8* condition = SkinAttributes::getAttribute(list, "condition");
    m_name.assign(condition ? condition : "");
}

void UIVariantElement::writeAttributes(CmArray& list) const { SkinAttributes(list).setAttribute("condition", m_name); }

UIElement* UIVariantElement::newInstance() const { return new (std::nothrow) UIVariantElement; }

} // namespace Quillmark
