/*
 * Maps a property's attributes to the element's fields and back. The base class's attribute
 * methods are not called: the name and data it stores are filled and written here, the data under
 * the word "value".
 */
#include "ui/skins/elements/resources/UIPropertyElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIPropertyElement::kStyles[] = {
    { "embedded", kEmbedded },
    { nullptr, 0 },
};

void UIPropertyElement::readAttributes(const XmlTagAttributes& list)
{
    // Turns a missing attribute into an empty text, so reading into a used element clears the old
    // value.
    auto text = [&list](const char8* name) {
        const char8* value = SkinAttributes::getAttribute(list, name);
        return value ? value : "";
    };
    editName().assign(text("name"));
    m_data.assign(text("value"));
    title.assign(text("title"));
    extra.assign(text("extra"));
    condition.assign(text("condition"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIPropertyElement::writeAttributes(CmArray& list) const
{
    SkinAttributes attributes(list);
    // Uses the same names as readAttributes, so that written properties can be read back.
    attributes.setAttribute("name", getName());
    attributes.setAttribute("value", m_data);
    attributes.setAttribute("title", title);
    attributes.setAttribute("extra", extra);
    attributes.setAttribute("condition", condition);
    attributes.setStyleAttribute("style", style, kStyles);
}

} // namespace Quillmark
