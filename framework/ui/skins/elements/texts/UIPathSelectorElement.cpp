#include "ui/skins/elements/texts/UIPathSelectorElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// "lable-top" is spelled as the skins spell it.
const SkinWord UIPathSelectorElement::kStyles[] = {
    { "lable-top", 0x1 },
    { "allow-open-packages", 0x8 },
    { "hide-inactive", 0x2 },
    { "path-must-exists", 0x4 },
    { "files-only", 0x10 },
    { "dirs-only", 0x20 },
    { nullptr, 0 },
};

void UIPathSelectorElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIPathSelectorElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setStyleAttribute("style", style, kStyles);
}

bool UIPathSelectorElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style);
}

bool UIPathSelectorElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
