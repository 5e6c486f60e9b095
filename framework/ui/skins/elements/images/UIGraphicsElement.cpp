#include "ui/skins/elements/images/UIGraphicsElement.h"

#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIGraphicsElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    script.assign(SkinAttributes::getAttribute(list, "script"));
}

void UIGraphicsElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("script", script);
}

bool UIGraphicsElement::isValid() const { return !script.isEmpty(); }

bool UIGraphicsElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && script.readFromStream(stream);
}

bool UIGraphicsElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && CmString::writeStringToStreamer(script, stream);
}

} // namespace Quillmark
