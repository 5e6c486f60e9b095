#include "ui/skins/elements/resources/UIBitmapElement.h"

#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <array>
#include <span>
#include <string_view>

namespace Quillmark {

UIBitmapElement::UIBitmapElement(const char8* name, const String& path)
{
    editName().assign(name ? name : "");
    setPath(path);
}

void UIBitmapElement::readAttributes(const XmlTagAttributes& list)
{
    // The resource's attributes and the bitmap's own in one pass.
    static constexpr size_t kOwn = kResourceNames.size();
    static constexpr std::array<std::string_view, kOwn + 4> kNames
        = { kResourceNames[0], kResourceNames[1], kResourceNames[2], "mask", "colorize", "alpha", "group" };
    static constexpr SkinAttributes::NameSet kNameSet { kNames };
    std::array<const char8*, kNames.size()> values;
    std::array<size_t, kNames.size()> lengths;
    SkinAttributes::getAttributes(list, kNameSet, values, lengths);
    takeResourceValues(std::span<const char8* const>(values).first(kOwn), std::span<const size_t>(lengths).first(kOwn));
    setImage(nullptr);
    SkinAttributes::readText(values[kOwn], mask);
    SkinAttributes::readText(values[kOwn + 1], colorize);
    alpha = int16(SkinSyntax::parseInteger(values[kOwn + 2], -1));
    group = uint32(SkinSyntax::parseGroup(values[kOwn + 3]));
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

bool UIBitmapElement::readSizeRect(const SkinAttributeReader& attributes, const char8* name, Rect& rect)
{
    Point position;
    int32 width = 0;
    int32 height = 0;
    if (!attributes.getSizeAttribute(name, position, width, height))
        return false;
    rect = Rect(position.x, position.y, position.x + width, position.y + height);
    return true;
}

} // namespace Quillmark
