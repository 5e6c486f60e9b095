#include "ui/skins/elements/document/UIInfoElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIInfoElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    const char8* text = SkinAttributes::getAttribute(list, "value");
    value.assign(text ? text : "");
}

void UIInfoElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("value", value);
}

bool UIInfoElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && value.readFromStream(stream); }

bool UIInfoElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(value, stream);
}

} // namespace Quillmark
