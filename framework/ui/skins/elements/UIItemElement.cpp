#include "ui/skins/elements/UIItemElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

const char8* UIItemElement::getKeptText(const char8* name) const
{
    const char8* value = attributes ? SkinAttributes::getAttribute(*attributes, name) : nullptr;
    return value ? value : "";
}

void UIItemElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    if (!SkinAttributes::getAttribute(list, "name")) {
        const char8* templateName = SkinAttributes::getAttribute(list, "template");
        m_name.assign(templateName ? templateName : "");
    }
    attributes = SkinAttributes::copyList(list);
}

UIElement* UIItemElement::newInstance() const { return new (std::nothrow) UIItemElement; }

} // namespace Quillmark
