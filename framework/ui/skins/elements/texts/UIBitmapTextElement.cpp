#include "ui/skins/elements/texts/UIBitmapTextElement.h"

#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIBitmapTextElement::kRotations[] = {
    { "rotate-90", 0x80000 },
    { "rotate-180", 0x100000 },
    { "rotate-270", 0x200000 },
    { "rotate-360", 0x400000 },
    { nullptr, 0 },
};

void UIBitmapTextElement::readAttributes(const XmlTagAttributes& list)
{
    UITextElement::readAttributes(list);
    style |= static_cast<uint32>(SkinSyntax::parseChoice(SkinAttributes::getAttribute(list, "style"), kRotations));
    bitmapFont.assign(SkinAttributes::getAttribute(list, "bitmapfont"));
}

void UIBitmapTextElement::writeAttributes(CmArray& list) const
{
    UITextElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.appendStyleAttribute("style", style, kRotations);
    attributes.setAttribute("bitmapfont", bitmapFont);
}

bool UIBitmapTextElement::readBinary(FStreamer& stream)
{
    return UITextElement::readBinary(stream) && bitmapFont.readFromStream(stream);
}

bool UIBitmapTextElement::writeBinary(FStreamer& stream) const
{
    return UITextElement::writeBinary(stream) && CmString::writeStringToStreamer(bitmapFont, stream);
}

} // namespace Quillmark
