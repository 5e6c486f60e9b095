#include "ui/skins/elements/layout/UIExtensibleElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

void UIExtensibleElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = static_cast<uint32>(SkinSyntax::parseExtensibleStyle(SkinAttributes::getAttribute(list, "style")));
    base.assign(SkinAttributes::getAttribute(list, "base"));
    extension.assign(SkinAttributes::getAttribute(list, "extension"));
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "separator-size"), separatorSize);
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "min-topleft"), minTopLeft);
    SkinSyntax::parseDecimal(SkinAttributes::getAttribute(list, "min-bottomright"), minBottomRight);
}

void UIExtensibleElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setChoiceAttribute("style", style & kSideMask, SkinWordTables::kExtensibleSide);
    attributes.appendStyleAttribute("style", style, SkinWordTables::kExtensibleFlags);
    attributes.setAttribute("base", base);
    attributes.setAttribute("extension", extension);
    attributes.setIntAttribute("separator-size", separatorSize, false);
    attributes.setIntAttribute("min-topleft", minTopLeft, false);
    attributes.setIntAttribute("min-bottomright", minBottomRight, false);
}

bool UIExtensibleElement::isValid() const { return !base.isEmpty() && !extension.isEmpty() && style != 0; }

bool UIExtensibleElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && stream.readInt32u(style) && base.readFromStream(stream)
        && extension.readFromStream(stream);
}

bool UIExtensibleElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style)
        && CmString::writeStringToStreamer(base, stream) && CmString::writeStringToStreamer(extension, stream);
}

} // namespace Quillmark
