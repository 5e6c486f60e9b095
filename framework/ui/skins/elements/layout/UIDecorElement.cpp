#include "ui/skins/elements/layout/UIDecorElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIDecorElement::kStyles[] = {
    { "workarea", 0 },
    { "dialogframe", 2 },
    { "groupframe", 3 },
    { "solidrect", -1 },
    { "solidroundrect", -2 },
    { "framerect", -3 },
    { "frameroundrect", -4 },
    { "invisible", -5 },
    { "mousedowntrue", -6 },
    { "wheelmovetrue", -7 },
    { "separator", 17 },
    { "toptab-inactive", 14 },
    { "menuarrow", 18 },
    { nullptr, 0 },
};

void UIDecorElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseChoice(SkinAttributes::getAttribute(list, "style"), kStyles);
    bgColor.assign(SkinAttributes::getAttribute(list, "bgcolor"));
}

void UIDecorElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setChoiceAttribute("style", style, kStyles);
    attributes.setAttribute("bgcolor", bgColor);
}

bool UIDecorElement::readBinary(FStreamer& stream) { return UIViewElement::readBinary(stream) && stream.readInt32(style); }

bool UIDecorElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32(style);
}

} // namespace Quillmark
