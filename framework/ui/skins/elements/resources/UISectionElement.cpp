/*
 * Adds to the bitmap element the rectangle of the part it stands for, which must not be empty for
 * the element to be valid.
 */
#include "ui/skins/elements/resources/UISectionElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UISectionElement::readAttributes(const XmlTagAttributes& list)
{
    UIBitmapElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    // A readable "rect" wins, and "size" is then ignored.
    if (attributes.getRectAttribute("rect", part))
        return;
    // With x 10, y 20, width 30 and height 40 the part becomes 10, 20, 40, 60, and is later
    // written as "rect".
    readSizeRect(attributes, "size", part);
}

void UISectionElement::writeAttributes(CmArray& list) const
{
    UIBitmapElement::writeAttributes(list);
    SkinAttributes(list).setRectAttribute("rect", part);
}

bool UISectionElement::readBinary(FStreamer& stream)
{
    return UIBitmapElement::readBinary(stream) && readRectFields(stream, part);
}

bool UISectionElement::writeBinary(FStreamer& stream) const
{
    return UIBitmapElement::writeBinary(stream) && writeRectFields(stream, part);
}

bool UISectionElement::isValid() const { return UIBitmapElement::isValid() && !part.isEmpty(); }

} // namespace Quillmark
