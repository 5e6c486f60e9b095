#include "ui/skins/elements/layout/UIScrollViewElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIScrollViewElement::kScrollStyles[] = {
    { "hscroll", 0x1 },
    { "vscroll", 0x2 },
    { "title", 0x4 },
    { "titlegap", 0x8 },
    { "border", 0x10 },
    { "outline", 0x20 },
    { "movetitle", 0x40 },
    { "transparent", 0x80 },
    { "transparentcontent", 0x100 },
    { "slavetargetvertical", 0x200 },
    { "slavetargethorizontal", 0x400 },
    { "noscreencopy", 0x800 },
    { "scrollwheelhorizontal", 0x1000 },
    { "displaceneighbours", 0x2000 },
    { "keepeditcontrol", 0x4000 },
    { "autohidehorizontal", 0x8000 },
    { "autohidevertical", 0x10000 },
    { "adjusttargetwidth", 0x20000 },
    { "adjusttargetheight", 0x40000 },
    { nullptr, 0 },
};

void UIScrollViewElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kScrollStyles);
    horizontalValue.assign(SkinAttributes::getAttribute(list, "horizontal-value"));
    verticalValue.assign(SkinAttributes::getAttribute(list, "vertical-value"));
    child.assign(SkinAttributes::getAttribute(list, "child"));
    bgColor.assign(SkinAttributes::getAttribute(list, "bgcolor"));
}

void UIScrollViewElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kScrollStyles);
    attributes.setAttribute("horizontal-value", horizontalValue);
    attributes.setAttribute("vertical-value", verticalValue);
    attributes.setAttribute("child", child);
    attributes.setAttribute("bgcolor", bgColor);
}

bool UIScrollViewElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && horizontalValue.readFromStream(stream)
        && verticalValue.readFromStream(stream) && child.readFromStream(stream);
}

bool UIScrollViewElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style)
        && CmString::writeStringToStreamer(horizontalValue, stream)
        && CmString::writeStringToStreamer(verticalValue, stream) && CmString::writeStringToStreamer(child, stream);
}

} // namespace Quillmark
