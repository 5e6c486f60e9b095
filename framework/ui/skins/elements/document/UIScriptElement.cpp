#include "ui/skins/elements/document/UIScriptElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"

namespace Quillmark {

void UIScriptElement::setText(const char8* text)
{
    this->text.assign(text ? text : "");
    compiled = nullptr;
}

void UIScriptElement::readAttributes(const XmlTagAttributes& list)
{
    compiled = nullptr;
    UIElement::readAttributes(list);
}

bool UIScriptElement::readBinary(FStreamer& stream)
{
    compiled = nullptr;
    return UIElement::readBinary(stream) && text.readFromStream(stream);
}

bool UIScriptElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(text, stream);
}

} // namespace Quillmark
