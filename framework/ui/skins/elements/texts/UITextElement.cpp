#include "ui/skins/elements/texts/UITextElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <array>
#include <string_view>

namespace Quillmark {

void UITextElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    // The text's own attributes, found in one pass.
    enum { kStyle,
        kJust,
        kBgColor,
        kTitleColor,
        kDisplayWidth,
        kUnits,
        kOffset,
        kTemplate,
        kControllerId };
    static constexpr std::array<std::string_view, kControllerId + 1> kNames = { "style", "just", "bgcolor",
        "titlecolor", "displaywidth", "units", "offset", "template", "controller-id" };
    static constexpr SkinAttributes::NameSet kNameSet { kNames };
    std::array<const char8*, kNames.size()> values;
    SkinAttributes::getAttributes(list, kNameSet, values);
    style = SkinSyntax::parseTextStyle(values[kStyle]);
    just = SkinSyntax::parseAlignment(values[kJust], getDefaultJustification());
    SkinAttributes::readText(values[kBgColor], bgColor);
    SkinAttributes::readText(values[kTitleColor], titleColor);
    SkinSyntax::parseDecimal(values[kDisplayWidth], displayWidth);
    SkinAttributes::readText(values[kUnits], units);
    SkinSyntax::parsePoint(values[kOffset], offset);
    SkinAttributes::readText(values[kTemplate], templateName);
    SkinAttributes::readText(values[kControllerId], controllerId);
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
