#include "ui/skins/elements/texts/UITextViewElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UITextViewElement::kStyles[] = {
    { "edit", 0x1000 },
    { "fit-string", 0x2000 },
    { "auto-size", 0x4000 },
    { nullptr, 0 },
};

void UITextViewElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseAlignment(SkinAttributes::getAttribute(list, "just"));
    style |= static_cast<int32>(SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles));
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "maxwidth"), maxWidth);
}

void UITextViewElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    String words;
    SkinSyntax::formatAlignment(style & kJustificationBits, 1, words);
    attributes.setAttribute("just", words);
    SkinSyntax::formatStyle(static_cast<uint32>(style), kStyles, words);
    if (!words.isEmpty())
        attributes.setAttribute("style", words);
    if (maxWidth > 0)
        attributes.setIntAttribute("maxwidth", maxWidth, false);
}

bool UITextViewElement::readBinary(FStreamer& stream) { return UIViewElement::readBinary(stream) && stream.readInt32(style); }

bool UITextViewElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32(style);
}

} // namespace Quillmark
