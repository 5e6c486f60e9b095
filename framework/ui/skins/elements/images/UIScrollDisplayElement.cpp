#include "ui/skins/elements/images/UIScrollDisplayElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIScrollDisplayElement::kStyles[] = {
    { "clickthrough", 0x1 },
    { "nodrag", 0x2 },
    { "scroll-via-modeval", 0x4 },
    { "scroll-on-hover", 0x8 },
    { "only-if-hidden", 0x10 },
    { nullptr, 0 },
};

void UIScrollDisplayElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    bitmapFont.assign(value("bitmapfont"));
    step = SkinSyntax::parseInteger(value("step"), 1);
    distance = SkinSyntax::parseInteger(value("distance"), 0);
    modeVal.assign(value("modeval"));
    rate = SkinSyntax::parseInteger(value("rate"), 0);
    style = SkinSyntax::parseStyle(value("style"), kStyles);
}

void UIScrollDisplayElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmapfont", bitmapFont);
    attributes.setIntAttribute("step", step, false);
    attributes.setIntAttribute("distance", distance, false);
    attributes.setAttribute("modeval", modeVal);
    attributes.setIntAttribute("rate", rate, false);
    attributes.setStyleAttribute("style", style, kStyles);
}

bool UIScrollDisplayElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32(step) && stream.readInt32(distance)
        && stream.readInt32(rate) && modeVal.readFromStream(stream);
}

bool UIScrollDisplayElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32(step) && stream.writeInt32(distance)
        && stream.writeInt32(rate) && CmString::writeStringToStreamer(modeVal, stream);
}

} // namespace Quillmark
