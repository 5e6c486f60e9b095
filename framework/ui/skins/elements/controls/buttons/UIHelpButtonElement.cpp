#include "ui/skins/elements/controls/buttons/UIHelpButtonElement.h"

#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIHelpButtonElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    locator.assign(SkinAttributes::getAttribute(list, "locator"));
}

void UIHelpButtonElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("locator", locator);
}

bool UIHelpButtonElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && locator.readFromStream(stream);
}

bool UIHelpButtonElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(locator, stream);
}

} // namespace Quillmark
