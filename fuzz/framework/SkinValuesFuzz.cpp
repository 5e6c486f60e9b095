// Skin attribute values: the input up to its first zero byte is one value, read with every
// syntax of the skin description, directly and through an attribute list.
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const char8* value = bytes.c_str();

    SkinSyntax::parseInteger(value, -1);
    SkinSyntax::parseAlpha(value);
    SkinSyntax::parseAlignment(value);
    SkinSyntax::parseAttachment(value);
    SkinSyntax::parseButtonStyle(value);
    SkinSyntax::parseValueBoxStyle(value);
    SkinSyntax::parseExtensibleStyle(value);
    SkinSyntax::parseGroup(value);
    Rect rect;
    SkinSyntax::parseRect(value, rect);
    Point point;
    int32 width = 0;
    int32 height = 0;
    SkinSyntax::parseSize(value, point, width, height);
    SkinSyntax::parsePoint(value, point);
    UColor color;
    SkinSyntax::parseColor(value, color);
    SkinSyntax::translateSkinText(value);
    String text(value);
    SkinSyntax::replaceStars(text, "2147483647");

    CmArray list;
    list.setOwnership(CmContainer::kOwned);
    list.add(adoptRef(new FXmlAttribute("value", value)).take());
    SkinAttributeReader reader(list);
    int32 number = 0;
    reader.hasIntAttribute("value", number);
    SkinAttributes(list).appendAttribute("value", value, '|');
    String title;
    reader.readTitle(title);
    return 0;
}
