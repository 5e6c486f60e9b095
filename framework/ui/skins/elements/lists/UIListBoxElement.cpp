#include "ui/skins/elements/lists/UIListBoxElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/elements/layout/UIScrollViewElement.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIListBoxElement::kListStyles[] = {
    { "vlines", 0x80000 },
    { "hlines", 0x100000 },
    { "select", 0x200000 },
    { "exclusive", 0x400000 },
    { "selectAlways", 0x800000 },
    { "editMultiSelection", 0x40000000 },
    { "close", 0x10000000 },
    { "extLastCol", 0x400000000 },
    { "keyselection", 0x20000000 },
    { nullptr, 0 },
};

void UIListBoxElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    const char8* value = SkinAttributes::getAttribute(list, "style");
    style |= SkinSyntax::parseWideStyle(value, UIScrollViewElement::kScrollStyles)
        | SkinSyntax::parseWideStyle(value, kListStyles);
}

void UIListBoxElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, UIScrollViewElement::kScrollStyles);
    attributes.appendStyleAttribute("style", style, kListStyles);
}

bool UIListBoxElement::readBinary(FStreamer& stream)
{
    uint32 low = 0;
    if (!UIViewElement::readBinary(stream) || !stream.readInt32u(low))
        return false;
    style = low;
    return true;
}

bool UIListBoxElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(static_cast<uint32>(style));
}

} // namespace Quillmark
