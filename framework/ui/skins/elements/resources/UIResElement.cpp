#include "ui/skins/elements/resources/UIResElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIResElement::readAttributes(const XmlTagAttributes& list)
{
    static constexpr SkinAttributes::NameSet kNameSet { kResourceNames };
    std::array<const char8*, kResourceNames.size()> values;
    SkinAttributes::getAttributes(list, kNameSet, values);
    takeResourceValues(values);
}

void UIResElement::takeResourceValues(std::span<const char8* const> values)
{
    takeNameAndData(values[0], values[1]);
    // Straight from the UTF-8 bytes into UTF-16 (8-bit as it is when they do not convert).
    path.assignUtf8(values[2] ? values[2] : "");
    path.replaceChars(u"/", u'\\');
}

void UIResElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("path", path);
}

bool UIResElement::isValid() const { return !path.isEmpty(); }

bool UIResElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && path.readFromStream(stream); }

bool UIResElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(path, stream);
}

} // namespace Quillmark
