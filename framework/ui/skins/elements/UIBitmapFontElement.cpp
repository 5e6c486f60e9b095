#include "ui/skins/elements/UIBitmapFontElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIBitmapFontElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    SkinAttributes attributes(const_cast<CmArray&>(list));
    bitmap.assign(attributes.getAttribute("bitmap"));
    chars.assign(attributes.getAttribute("chars"));
    charWidth.assign(attributes.getAttribute("charwidth"));
    columns = int16(attributes.getIntAttribute("columns", 1));
    givenWidth = int16(attributes.getIntAttribute("givenwidth", 0));
    fallback.assign(attributes.getAttribute("fallback"));
}

void UIBitmapFontElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("chars", chars);
    attributes.setAttribute("charwidth", charWidth);
    attributes.setIntAttribute("columns", columns, false);
    attributes.setIntAttribute("givenwidth", givenWidth, false);
    attributes.setAttribute("fallback", fallback);
}

bool UIBitmapFontElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && bitmap.readFromStream(stream) && chars.readFromStream(stream)
        && stream.readInt16(columns) && stream.readInt16(givenWidth) && charWidth.readFromStream(stream)
        && fallback.readFromStream(stream);
}

bool UIBitmapFontElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(bitmap, stream)
        && CmString::writeStringToStreamer(chars, stream) && stream.writeInt16(columns) && stream.writeInt16(givenWidth)
        && CmString::writeStringToStreamer(charWidth, stream) && CmString::writeStringToStreamer(fallback, stream);
}

UIElement* UIBitmapFontElement::newInstance() const { return new (std::nothrow) UIBitmapFontElement; }

} // namespace Quillmark
