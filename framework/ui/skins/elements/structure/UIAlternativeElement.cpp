/*
 * Adds a set of style flags to the common view attributes. They travel as words in attributes and
 * as one 32-bit number in binary form, after the base class's part in both.
 */
#include "ui/skins/elements/structure/UIAlternativeElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// One bit for each word: "resizeToChild" with "animated" is 0x81. Binary data holds these bits, so
// changing a value changes what stored data means. UIExchangeableElement gives some of the same
// words other bits, so the two tables can't be swapped.
const SkinWord UIAlternativeElement::kStyles[] = {
    { "resizeToChild", 0x1 },
    { "resizeParents", 0x2 },
    { "requestParentResize", 0x4 },
    { "alwaysActive", 0x8 },
    { "limitLast", 0x10 },
    { "useNormalized", 0x20 },
    { "resize-sets-value", 0x40 },
    { "animated", 0x80 },
    { nullptr, 0 },
};

void UIAlternativeElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIAlternativeElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes(list).setStyleAttribute("style", style, kStyles);
}

bool UIAlternativeElement::readBinary(FStreamer& stream) { return UIViewElement::readBinary(stream) && stream.readInt32u(style); }

bool UIAlternativeElement::writeBinary(FStreamer& stream) const
{
    return UIViewElement::writeBinary(stream) && stream.writeInt32u(style);
}

} // namespace Quillmark
