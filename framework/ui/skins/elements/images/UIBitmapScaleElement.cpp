#include "ui/skins/elements/images/UIBitmapScaleElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIBitmapScaleElement::kStyles[] = {
    { "horizontal", 0x0 },
    { "vertical", 0x1 },
    { "manipulate", 0x2 },
    { "sizable", 0x4 },
    { nullptr, 0 },
};

void UIBitmapScaleElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    maximum.assign(SkinAttributes::getAttribute(list, "maximum"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "segmentsize"), segmentSize);
    background.assign(SkinAttributes::getAttribute(list, "background"));
    SkinSyntax::parsePoint(SkinAttributes::getAttribute(list, "offset"), offset);
}

void UIBitmapScaleElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("maximum", maximum);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setIntAttribute("segmentsize", segmentSize, false);
    attributes.setAttribute("background", background);
    attributes.setPointAttribute("offset", offset);
}

bool UIBitmapScaleElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(segmentSize)
        && maximum.readFromStream(stream) && bitmap.readFromStream(stream) && background.readFromStream(stream)
        && stream.readInt32(offset.x) && stream.readInt32(offset.y);
}

bool UIBitmapScaleElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(segmentSize)
        && CmString::writeStringToStreamer(maximum, stream) && CmString::writeStringToStreamer(bitmap, stream)
        && CmString::writeStringToStreamer(background, stream) && stream.writeInt32(offset.x)
        && stream.writeInt32(offset.y);
}

} // namespace Quillmark
