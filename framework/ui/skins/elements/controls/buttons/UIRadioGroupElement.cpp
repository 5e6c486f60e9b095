#include "ui/skins/elements/controls/buttons/UIRadioGroupElement.h"

#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void UIRadioGroupElement::readAttributes(const XmlTagAttributes& list)
{
    UIRowColElement::readAttributes(list);
    if (SkinSyntax::containsWord(SkinAttributes::getAttribute(list, "style"), "respectValue"))
        style |= kRespectValue;
    bitmaps.assign(SkinAttributes::getAttribute(list, "bitmaps"));
    itemHeight = SkinSyntax::parseInteger(SkinAttributes::getAttribute(list, "itemheight"), -1);
}

void UIRadioGroupElement::writeAttributes(CmArray& list) const
{
    UIRowColElement::writeAttributes(list);
    SkinAttributes attributes(list);
    if (style & kRespectValue)
        attributes.appendAttribute("style", "respectValue", '|');
    attributes.setIntAttribute("itemheight", itemHeight, false);
    attributes.setAttribute("bitmaps", bitmaps);
}

bool UIRadioGroupElement::readBinary(FStreamer& stream)
{
    return UIRowColElement::readBinary(stream) && bitmaps.readFromStream(stream);
}

bool UIRadioGroupElement::writeBinary(FStreamer& stream) const
{
    return UIRowColElement::writeBinary(stream) && CmString::writeStringToStreamer(bitmaps, stream);
}

} // namespace Quillmark
