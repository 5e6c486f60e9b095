#include "ui/skins/elements/lists/UIItemElement.h"

#include "base/objects/markup/FXmlAttribute.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIItemElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    if (!hasName()) {
        const char8* templateName = SkinAttributes::getAttribute(list, "template");
        editName().assign(templateName ? templateName : "");
    }
    SkinAttributeReader(list).readTitle(title);
    keepAttributes(list);
}

void UIItemElement::writeAttributes(CmArray& list) const
{
    SkinAttributes attributes(list);
    for (int32 index = 0; this->attributes && index < this->attributes->count(); ++index) {
        const auto* kept = static_cast<const FXmlAttribute*>(this->attributes->at(index));
        attributes.setAttribute(kept->name.narrowText(), kept->value);
    }
    // Replacing the copied ones: an attribute stands once in a tag.
    attributes.setAttribute("name", getName());
    attributes.setAttribute("data", m_data);
    attributes.setAttribute("title", title);
}

} // namespace Quillmark
