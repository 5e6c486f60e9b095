#include "ui/skins/elements/controls/values/UIScrollBarElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIScrollBarElement::kStyles[] = {
    { "horizontal", 0 },
    { "vertical", 1 },
    { nullptr, 0 },
};

void UIScrollBarElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseChoice(SkinAttributes::getAttribute(list, "style"), kStyles);
    bitmaps.assign(SkinAttributes::getAttribute(list, "bitmaps"));
}

void UIScrollBarElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setChoiceAttribute("style", style, kStyles);
    attributes.setAttribute("bitmaps", bitmaps);
}

bool UIScrollBarElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32(style) && bitmaps.readFromStream(stream);
}

bool UIScrollBarElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32(style) && CmString::writeStringToStreamer(bitmaps, stream);
}

} // namespace Quillmark
