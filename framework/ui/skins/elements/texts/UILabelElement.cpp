#include "ui/skins/elements/texts/UILabelElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UILabelElement::kStyles[] = {
    { "autowidth", 0x1 },
    { "autoheight", 0x2 },
    { nullptr, 0 },
};

void UILabelElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    just = SkinSyntax::parseAlignment(SkinAttributes::getAttribute(list, "just"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UILabelElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    String words;
    SkinSyntax::formatAlignment(just, 1, words);
    attributes.setAttribute("just", words);
    attributes.setStyleAttribute("style", style, kStyles);
}

bool UILabelElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(just);
}

bool UILabelElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(just);
}

} // namespace Quillmark
