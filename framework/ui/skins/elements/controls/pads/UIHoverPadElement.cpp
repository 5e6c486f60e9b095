#include "ui/skins/elements/controls/pads/UIHoverPadElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIHoverPadElement::kStyles[] = {
    { "hesitate", 0x1 },
    { "persist", 0x2 },
    { "modified", 0x4 },
    { "off-on-remove", 0x8 },
    { nullptr, 0 },
};

void UIHoverPadElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
    showDelay = SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "show-delay"), -1);
    hideDelay = SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "hide-delay"), -1);
    setting = SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "setting"), 1);
}

void UIHoverPadElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.appendStyleAttribute("style", style, kStyles);
    attributes.setIntAttribute("show-delay", showDelay, false);
    attributes.setIntAttribute("hide-delay", hideDelay, false);
    attributes.setIntAttribute("setting", setting, false);
}

bool UIHoverPadElement::readBinary(FStreamer& stream) { return UIViewElement::readBinary(stream) && stream.readInt32u(style); }

bool UIHoverPadElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
