/*
 * Extends the bitmap element with repeat flags and a centre rectangle, in attribute and binary
 * form. Each method runs the base class's part first, then handles its own two fields.
 */
#include "ui/skins/elements/resources/UIDBitmapElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// Each word has its own bit, so both together make 0x3. The null entry ends the table.
const SkinWord UIDBitmapElement::kStyles[] = {
    { "hrepeat", 0x1 },
    { "vrepeat", 0x2 },
    { nullptr, 0 },
};

void UIDBitmapElement::readAttributes(const XmlTagAttributes& list)
{
    UIBitmapElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    // Without the attribute the earlier style stays.
    if (const char8* words = attributes.getAttribute("style"))
        style = SkinSyntax::parseStyle(words, kStyles);
    readSizeRect(attributes, "center", center);
}

void UIDBitmapElement::writeAttributes(CmArray& list) const
{
    UIBitmapElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setStyleAttribute("style", style, kStyles);
    // The edges go out as position and size: left 10, top 4, right 30, bottom 20 become 10, 4, 20,
    // 16.
    attributes.setPositionAttribute("center", Point(center.left, center.top), center.right - center.left,
        center.bottom - center.top);
}

bool UIDBitmapElement::readBinary(FStreamer& stream)
{
    return UIBitmapElement::readBinary(stream) && stream.readInt32u(style) && readRectFields(stream, center);
}

bool UIDBitmapElement::writeBinary(FStreamer& stream) const
{
    return UIBitmapElement::writeBinary(stream) && stream.writeInt32u(style) && writeRectFields(stream, center);
}

} // namespace Quillmark
