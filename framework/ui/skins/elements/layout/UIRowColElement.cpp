#include "ui/skins/elements/layout/UIRowColElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIRowColElement::kStyles[] = {
    { "horizontal", kHorizontal },
    { "vertical", kVertical },
    { "sizewindow", 0x4 },
    { "wordwrap", 0x10 },
    { "clip", 0x20 },
    { "clipfirst", 0x40 },
    { "equalsize", 0x100 },
    { "equalsizeattached", 0x200 },
    { "table", 0x400 },
    { "wrapkeepsaspect", 0x800 },
    { "stretchmargin", 0x1000 },
    { "stretchspacing", 0x2000 },
    { "stretchviews", 0x4000 },
    { "fitinparent", 0x8000 },
    { "fitinparentattached", 0x10000 },
    { "resizeParents", 0x20000 },
    { nullptr, 0 },
};

void UIRowColElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    readSpacing(list, spacingOrigin, spacingSize, spacingText);
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, extentName()), itemExtent);
}

void UIRowColElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setPositionAttribute("spacing", spacingOrigin, spacingSize.x, spacingSize.y);
    attributes.setIntAttribute(extentName(), itemExtent, false);
}

bool UIRowColElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(reserved) && stream.readInt32u(style)
        && stream.readInt32(spacingOrigin.x) && stream.readInt32(spacingOrigin.y) && stream.readInt32(spacingSize.x)
        && stream.readInt32(spacingSize.y) && stream.readInt32(itemExtent);
}

bool UIRowColElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(reserved) && stream.writeInt32u(style)
        && stream.writeInt32(spacingOrigin.x) && stream.writeInt32(spacingOrigin.y) && stream.writeInt32(spacingSize.x)
        && stream.writeInt32(spacingSize.y) && stream.writeInt32(itemExtent);
}

void UIRowColElement::resolve()
{
    resolveSpacing(spacingText, spacingOrigin, spacingSize);
    UIViewElement::resolve();
}

} // namespace Quillmark
