#include "ui/skins/elements/document/UIDefineElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIDefineElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    value = SkinAttributeReader(list).getIntAttribute("value", 0);
}

void UIDefineElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setIntAttribute("value", value, false);
}

bool UIDefineElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && stream.readInt32(value); }

bool UIDefineElement::writeBinary(FStreamer& stream) const { return UIElement::writeBinary(stream) && stream.writeInt32(value); }

} // namespace Quillmark
