#include "ui/skins/elements/UIBitmapElement.h"

#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <new>

namespace Quillmark {

UIBitmapElement::UIBitmapElement(const char8* name, const String& path)
{
    m_name.assign(name ? name : "");
    this->path = path;
}

void UIBitmapElement::readAttributes(const CmArray& list)
{
    UIResElement::readAttributes(list);
    setImage(nullptr);
    SkinAttributes attributes(const_cast<CmArray&>(list));
    mask.assign(attributes.getAttribute("mask"));
    colorize.assign(attributes.getAttribute("colorize"));
    alpha = int16(attributes.getIntAttribute("alpha", -1));
    group = uint32(SkinSyntax::parseGroup(attributes.getAttribute("group")));
}

void UIBitmapElement::writeAttributes(CmArray& list) const
{
    UIResElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("mask", mask);
    attributes.setAttribute("colorize", colorize);
    String alphaText;
    if (alpha != -1)
        alphaText.printf("#%02X", uint32(uint16(alpha)));
    attributes.setAttribute("alpha", alphaText);
    String words;
    SkinSyntax::formatGroup(int32(group), words);
    attributes.setAttribute("group", words);
}

bool UIBitmapElement::readBinary(FStreamer& stream)
{
    int32 marker = 0;
    return UIResElement::readBinary(stream) && stream.readInt16(alpha) && stream.readInt32(marker)
        && marker != kImageMarker;
}

bool UIBitmapElement::writeBinary(FStreamer& stream) const
{
    return UIResElement::writeBinary(stream) && stream.writeInt16(alpha)
        && stream.writeInt32(image ? kImageMarker : 0);
}

bool UIBitmapElement::isReference() const
{
    return m_data.contains(ConstString("reference"));
}

bool UIBitmapElement::isTemporary() const
{
    return m_data.contains(ConstString("temporary"));
}

bool UIBitmapElement::readRectFields(FStreamer& stream, Rect& rect)
{
    return stream.readInt32(rect.left) && stream.readInt32(rect.top) && stream.readInt32(rect.right)
        && stream.readInt32(rect.bottom);
}

bool UIBitmapElement::writeRectFields(FStreamer& stream, const Rect& rect)
{
    return stream.writeInt32(rect.left) && stream.writeInt32(rect.top) && stream.writeInt32(rect.right)
        && stream.writeInt32(rect.bottom);
}

UIElement* UIBitmapElement::newInstance() const { return new (std::nothrow) UIBitmapElement; }

} // namespace Quillmark
