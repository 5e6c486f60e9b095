#include "ui/skins/elements/document/UICustomSettingsElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UICustomSettingsElement::kStyles[] = {
    { "grouping", 0x1 },
    { "reorder", 0x2 },
    { "sizewindow", 0x4 },
    { "extended", 0x8 },
    { "nomenu", 0x10 },
    { "vertical", 0x20 },
    { nullptr, 0 },
};

void UICustomSettingsElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    SkinAttributeReader(list).readTitle(title);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    const char8* text = SkinAttributes::getAttribute(list, "category");
    category.assign(text ? text : "");
}

void UICustomSettingsElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("title", title);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("category", category);
}

bool UICustomSettingsElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && stream.readInt32u(style) && title.readFromStream(stream)
        && category.readFromStream(stream);
}

bool UICustomSettingsElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && stream.writeInt32u(style) && CmString::writeStringToStreamer(title, stream)
        && CmString::writeStringToStreamer(category, stream);
}

} // namespace Quillmark
