#include "ui/skins/elements/UIItemElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIItemElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    if (!SkinAttributes::getAttribute(list, "name")) {
        const char8* templateName = SkinAttributes::getAttribute(list, "template");
        m_name.assign(templateName ? templateName : "");
    }
    keepAttributes(list);
}

UIElement* UIItemElement::newInstance() const { return new (std::nothrow) UIItemElement; }

} // namespace Quillmark
