#include "ui/skins/elements/layout/UIMultiPaneElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIMultiPaneElement::kStyles[] = {
    { "tabsTop", 0x1 },
    { "tabsBottom", 0x2 },
    { "hideTabs", 0x4 },
    { "hideFrame", 0x8 },
    { "skipResize", 0x10 },
    { "respectValue", 0x20 },
    { "noPlatformTabs", 0x40 },
    { nullptr, 0 },
};

void UIMultiPaneElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "tabwidth"), tabWidth);
}

void UIMultiPaneElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    attributes.setIntAttribute("tabwidth", tabWidth, false);
}

bool UIMultiPaneElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(tabWidth);
}

bool UIMultiPaneElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(tabWidth);
}

} // namespace Quillmark
