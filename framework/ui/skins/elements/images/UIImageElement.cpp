#include "ui/skins/elements/images/UIImageElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIImageElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    bitmap.assign(SkinAttributes::getAttribute(list, "bitmap"));
    collection.assign(SkinAttributes::getAttribute(list, "collection"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kImageStyle);
    // Only four plain numbers: the margins stay as they were otherwise.
    SkinSyntax::parseRect(SkinAttributes::getAttribute(list, "margins"), margins);
}

void UIImageElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("collection", collection);
    attributes.setStyleAttribute("style", style, SkinWordTables::kImageStyle);
    attributes.setRectAttribute("margins", margins);
}

bool UIImageElement::isValid() const { return !bitmap.isEmpty() || !collection.isEmpty(); }

bool UIImageElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && stream.readInt32(margins.left)
        && stream.readInt32(margins.top) && stream.readInt32(margins.right) && stream.readInt32(margins.bottom)
        && bitmap.readFromStream(stream);
}

bool UIImageElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style) && stream.writeInt32(margins.left)
        && stream.writeInt32(margins.top) && stream.writeInt32(margins.right) && stream.writeInt32(margins.bottom)
        && CmString::writeStringToStreamer(bitmap, stream);
}

} // namespace Quillmark
