#include "ui/skins/elements/resources/UISectionElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UISectionElement::readAttributes(const CmArray& list)
{
    UIBitmapElement::readAttributes(list);
    SkinAttributes attributes(const_cast<CmArray&>(list));
    if (attributes.getRectAttribute("rect", part))
        return;
    Point position;
    int32 width = 0;
    int32 height = 0;
    if (attributes.getSizeAttribute("size", position, width, height))
        static_cast<Rect&>(part) = Rect(position.x, position.y, position.x + width, position.y + height);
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
