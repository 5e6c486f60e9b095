#include "ui/skins/elements/texts/UITextElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UITextElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    style = SkinSyntax::parseTextStyle(value("style"));
    just = SkinSyntax::parseAlignment(value("just"), getDefaultJustification());
    bgColor.assign(value("bgcolor"));
    titleColor.assign(value("titlecolor"));
    SkinSyntax::parseDecimal(value("displaywidth"), displayWidth);
    units.assign(value("units"));
    SkinSyntax::parsePoint(value("offset"), offset);
    templateName.assign(value("template"));
    controllerId.assign(value("controller-id"));
}

void UITextElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    String words;
    attributes.setStyleAttribute("style", style, SkinWordTables::kTextStyle);
    SkinSyntax::formatAlignment(just, getDefaultJustification(), words);
    attributes.setAttribute("just", words);
    attributes.setAttribute("bgcolor", bgColor);
    attributes.setAttribute("titlecolor", titleColor);
    attributes.setIntAttribute("displaywidth", displayWidth, false);
    attributes.setAttribute("units", units);
    attributes.setPointAttribute("offset", offset);
    if (templateName.isEmpty())
        return;
    attributes.setAttribute("template", templateName);
    if (!controllerId.isEmpty())
        attributes.setAttribute("controller-id", controllerId);
}

bool UITextElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(just)
        && stream.readInt32(displayWidth) && units.readFromStream(stream);
}

bool UITextElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(just)
        && stream.writeInt32(displayWidth) && CmString::writeStringToStreamer(units, stream);
}

} // namespace Quillmark
