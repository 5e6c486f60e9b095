#include "ui/skins/elements/controls/values/UISliderElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UISliderElement::kOrientations[] = {
    { "horizontal", 0x8 },
    { "vertical", 0x1 },
    { "vertical-small", 0x2 },
    { "horizontal-small", 0x10 },
    { "vertical-small-reversed", 0x4 },
    { "horizontal-small-reversed", 0x20 },
    { nullptr, 0 },
};

// "verticalsmallreverse" and "horizontalsmallreverse" repeat orientation bits; "scale"
// shares its bit with "no-background".
const SkinWord UISliderElement::kStyles[] = {
    { "no-reverse", 0x40 },
    { "jump", 0x80 },
    { "touch", 0x100 },
    { "ramp", 0x200 },
    { "relative", 0x4000 },
    { "border", 0x400 },
    { "popup", 0x800 },
    { "volume", 0x1000 },
    { "mousetransparent", 0x2000 },
    { "verticalsmallreverse", 0x4 },
    { "message-loop", 0x8000 },
    { "horizontalsmallreverse", 0x20 },
    { "lightstriplinear", 0x20000 },
    { "lightstriplinearmax", 0x40000 },
    { "lightstripbilinear", 0x80000 },
    { "lightstripauto", 0x100000 },
    { "show-automated-state", 0x200000 },
    { "no-background", 0x800000 },
    { "invert", 0x400000 },
    { "lightstriphandle", 0x40000000 },
    { "scale", 0x800000 },
    { "tiled", 0x1000000 },
    { "segments", 0x2000000 },
    { "showvalue", 0x4000000 },
    { "split", 0x8000000 },
    { "split-centered", 0x10000000 },
    { "split-reversed", 0x20000000 },
    { "multi-handle", 0x80000000 },
    { "stretch-split-top", 0x10000 },
    { nullptr, 0 },
};

void UISliderElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    style = SkinSyntax::parseStyle(value("style"), kOrientations) | SkinSyntax::parseStyle(value("style"), kStyles);
    handleSize = SkinSyntax::parseInteger(value("handlesize"), -1);
    handle.assign(value("handle"));
    background.assign(value("background"));
    bitmap.assign(value("bitmap"));
    rotaryMultiplier = SkinSyntax::parseInteger(value("rotary-multiplier"), 0);
    SkinSyntax::parsePoint(value("offset"), offset);
    stripColor.assign(value("stripcolor"));
    fgColor.assign(value("fgcolor"));
    bgColor.assign(value("bgcolor"));
    handleColor.assign(value("handlecolor"));
}

void UISliderElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kOrientations);
    attributes.appendStyleAttribute("style", style, kStyles);
    if (handleSize >= 0)
        attributes.setIntAttribute("handlesize", handleSize, false);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("handle", handle);
    attributes.setAttribute("background", background);
    attributes.setPointAttribute("offset", offset);
    attributes.setAttribute("stripcolor", stripColor);
    attributes.setIntAttribute("rotary-multiplier", rotaryMultiplier, false);
    attributes.setAttribute("fgcolor", fgColor);
    attributes.setAttribute("bgcolor", bgColor);
    attributes.setAttribute("handlecolor", handleColor);
}

bool UISliderElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && handle.readFromStream(stream)
        && background.readFromStream(stream) && stream.readInt32(offset.x) && stream.readInt32(offset.y)
        && stripColor.readFromStream(stream);
}

bool UISliderElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style)
        && CmString::writeStringToStreamer(handle, stream) && CmString::writeStringToStreamer(background, stream)
        && stream.writeInt32(offset.x) && stream.writeInt32(offset.y)
        && CmString::writeStringToStreamer(stripColor, stream);
}

} // namespace Quillmark
