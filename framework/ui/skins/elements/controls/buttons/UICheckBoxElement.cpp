#include "ui/skins/elements/controls/buttons/UICheckBoxElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UICheckBoxElement::kStyles[] = {
    { "radio", kRadio },
    { "usefont", kUseFont },
    { "push", kPush },
    { nullptr, 0 },
};

void UICheckBoxElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    const char8* words = SkinAttributes::getAttribute(list, "style");
    style = (SkinSyntax::containsWord(words, "cross") ? kCross : 0) | SkinSyntax::parseStyle(words, kStyles);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    titleValue.assign(SkinAttributes::getAttribute(list, "title-value"));
}

void UICheckBoxElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("style", (style & kCross) ? "cross" : "");
    attributes.appendStyleAttribute("style", style, kStyles);
    attributes.setAttribute("bitmap", bitmap);
    if (!titleValue.isEmpty())
        attributes.setAttribute("title-value", titleValue);
}

bool UICheckBoxElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && bitmap.readFromStream(stream);
}

bool UICheckBoxElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && CmString::writeStringToStreamer(bitmap, stream);
}

} // namespace Quillmark
