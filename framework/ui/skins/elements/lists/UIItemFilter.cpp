#include "ui/skins/elements/lists/UIItemFilter.h"

#include "ui/skins/elements/lists/UIItemElement.h"

namespace Quillmark {

UIItemFilter::UIItemFilter(const char8* attributeName, const char8* value)
    : m_attributeName(attributeName ? attributeName : "")
    , m_value(value ? value : "")
{
}

bool UIItemFilter::operator()(const UIElement& element) const
{
    if (!element.isKindOf(UIItemElement::kKind))
        return false;
    const auto& item = static_cast<const UIItemElement&>(element);
    return m_value == item.getKeptText(m_attributeName.narrowText());
}

} // namespace Quillmark
